#pragma once

// What a rail's live state holder holds at a moment: its data (kept while it reloads or after it
// failed), whether a load runs, and the failure of the last load.
#include <QList>

#include <exception>
#include <optional>

template <typename Item> struct HomeLiveValue {
    std::optional<QList<Item>> data;
    bool loading = true;
    std::exception_ptr error;

    static HomeLiveValue loaded(QList<Item> items) { return {std::move(items), false, nullptr}; }
    static HomeLiveValue failedWith(std::exception_ptr failure) { return {std::nullopt, false, std::move(failure)}; }

    // Its first load: nothing to show and nothing failed yet.
    bool isFirstLoad() const { return !data && loading && !error; }
};
