#pragma once

// A guide fixture page from the GUI fixtures, loaded in the window with the guide's box pictures
// installed, and given time to draw.
#include "features/tv_guide/presentation/tv_guide_box_image.h"
#include "gui/gui_window.h"
#include "test_locations.h"

#include <QQuickItem>

inline QQuickItem *loadTvGuideFixturePage(gui::GuiWindow &window, const QString &fileName)
{
    TvGuideBoxImage::install(*window.engine());
    QQuickItem *page =
        window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/") + fileName));
    if (page)
        window.settle(std::chrono::milliseconds(200));
    return page;
}
