/*
 * Each key's holder starts out with an empty QString, so nothing typed reads as empty text.
 */
#include "features/categories/presentation/mobile_category_search_query.h"

const ProviderFamily<ValueHolder, QString> mobileCategorySearchQueryProvider(
    [](ProviderRef &, const QString &) { return std::make_unique<ValueHolder>(QString()); },
    ProviderLifetime::keepForProcess);
