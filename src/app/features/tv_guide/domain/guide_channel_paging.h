#pragma once

// How far the guides page their channel lists: the grid guide grows its limit by 120 on demand, the phone
// guide by 80 once the list is scrolled three quarters down, and only once the channels asked for have
// arrived, so that the scroll notifications before the next page lands do not ask again and again.
struct GridGuidePaging {
    static constexpr int kFirstLimit = 120;
    static constexpr int kStep = 120;
};

struct PhoneGuidePaging {
    static constexpr int kFirstLimit = 80;
    static constexpr int kStep = 80;
    static constexpr double kThreshold = 0.75;

    int limit = kFirstLimit;
    int mark = 0;

    // True when the limit grew; the mark keeps the limit paged from.
    bool onScrolled(double position, double maxExtent, int loadedChannels, int totalChannels);
    void reset() { *this = PhoneGuidePaging{}; }
};
