#pragma once

// What a Live TV screen model lists, for the tests that drive it without a window.
#include "core/models/aggregated_channel.h"
#include "features/tv/presentation/live_channel_list_model.h"
#include "features/tv/presentation/live_tv_screen_model.h"

#include <QStringList>
#include <QTest>

namespace LiveTvScreenModelRows {

inline bool waitForCount(LiveTvScreenModel &model, int count)
{
    return QTest::qWaitFor([&] { return !model.channels()->loading() && model.channels()->count() == count; },
                           30000);
}

inline QStringList names(LiveTvScreenModel &model)
{
    QStringList names;
    for (const AggregatedChannel &row : model.channels()->rows())
        names << row.name;
    return names;
}

} // namespace LiveTvScreenModelRows
