// Settling the database at the end of a test: a chain of reads that a screen started, each read asked
// for when the one before it has answered, takes a step in each round, so it ends before the fixture
// frees what it reads through.
#include "features/playlist/data/repository_database_fixture.h"

namespace {

class RepositoryDatabaseSettleTest : public RepositoryDatabaseTest {
protected:
    QCoro::Task<> readInTurn(int reads)
    {
        for (int read = 0; read < reads; ++read)
            co_await db->read([](DbSession &) { return 0; });
        chainEnded = true;
    }

    bool chainEnded = false;
};

// The probe of a round is often answered before it is awaited, which turns no event loop: many chains
// run, so that such rounds come.
TEST_F(RepositoryDatabaseSettleTest, AChainOfAReadPerRoundEndsWithinTheRounds)
{
    for (int chain = 0; chain < 1000; ++chain) {
        chainEnded = false;
        readInTurn(8);
        settleDatabase();
        ASSERT_TRUE(chainEnded) << "chain " << chain;
    }
}

} // namespace
