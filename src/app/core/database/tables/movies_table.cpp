/*
 * Gives the database layer a single shared description of the film table.
 */
#include "core/database/tables/movies_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(MoviesTable, Movie, MoviesCompanion, ORVIK_MOVIES_COLUMNS)

const TableDescription &MoviesTable::description()
{
    // Only id identifies a row here; equal stream_url or tmdb_id values do not make two films
    // duplicates.
    static const TableDescription table{.sqlName = "movies",
                                 .rowName = "Movie",
                                 .companionName = "MoviesCompanion",
                                 .columns = columns()};
    return table;
}
