#pragma once

// A tab that hides watched titles may show nothing of a page that holds some: no scroll and no key
// would ask for the next one, so the tab asks for it itself until a title shows or none is left.
class PaginatedNotifierBase;
class QObject;

// True when the next page is on its way for that reason (the grid then reads as loading).
bool loadPastWatchedPage(QObject *context, PaginatedNotifierBase *list, bool hidesWatched, bool shownEmpty);
