// SPDX-License-Identifier: GPL-3.0-or-later
// Every Master when the system grants no table at all, played through the
// test hook that caps table sizes: each still answers with legal moves; the
// tables themselves shrink to what is granted; the Morris endgame table,
// refused, leaves its positions to the search and is built once memory is back.
#include <QtTest>

#include "gtpdriver.h"
#include "morris/morrisendgame.h"
#include "morris/morrismaster.h"
#include "morristesthelpers.h"
#include "searchkit/table.h"

using namespace Melvara;
using namespace Melvara::Engine;

namespace {

struct Slot
{
    std::uint64_t key;
    std::uint64_t value;
};

// Caps every table for one scope.
class TableLimit
{
public:
    explicit TableLimit(std::size_t bytes) { Search::tableLimit().store(bytes); }
    ~TableLimit() { Search::tableLimit().store(std::numeric_limits<std::size_t>::max()); }
};

Search::Limits nodeLimit(std::uint64_t nodes)
{
    Search::Limits l;
    l.millis = 0;
    l.nodes = nodes;
    return l;
}

} // namespace

class TestEngineShortMemory : public QObject
{
    Q_OBJECT

private slots:
    void tableTakesWhatIsGranted();
    void masterPlaysWithoutTables_data();
    void masterPlaysWithoutTables();
    void morrisEndgameRefused();
};

void TestEngineShortMemory::tableTakesWhatIsGranted()
{
    {
        TableLimit cap(std::size_t(1) << 16);
        Search::Table<Slot> t;
        t.allocate(std::size_t(1) << 20);
        QVERIFY(t.allocated());
        QCOMPARE(t.bytes(), std::size_t(1) << 16);
        // Every hash lands inside what was granted.
        t[~std::uint64_t(0)].value = 7;
        QCOMPARE(t[t.size() - 1].value, std::uint64_t(7));
        t.clear();
        QCOMPARE(t[t.size() - 1].value, std::uint64_t(0));

        std::size_t count = 1 << 10;
        QCOMPARE(Search::zeroedMemory(count, 1 << 10, 1 << 7), nullptr);   // 64 KB < 128 KB
        QCOMPARE(count, std::size_t(0));
    }
    {
        TableLimit none(0);
        Search::Table<Slot> t;
        t.allocate(std::size_t(1) << 20);
        QVERIFY(!t.allocated());
        QCOMPARE(t.size(), std::size_t(1));
        t[12345] = Slot{12345, 9};
        QCOMPARE(t[99].key, std::uint64_t(12345));
        // A moved table keeps its one entry to itself.
        Search::Table<Slot> moved = std::move(t);
        QCOMPARE(moved[0].value, std::uint64_t(9));
        moved[0].value = 1;
        QVERIFY(t[0].value != 1);
    }
    // Memory back: the same request is met in full.
    Search::Table<Slot> t;
    t.allocate(std::size_t(1) << 12);
    QCOMPARE(t.size(), std::size_t(1) << 12);
}

void TestEngineShortMemory::masterPlaysWithoutTables_data()
{
    QTest::addColumn<QString>("game");
    for (const std::string &g : gameNames())
        QTest::newRow(g.c_str()) << QString::fromStdString(g);
}

// Ten plies of Master against itself, each move in the legal list.
void TestEngineShortMemory::masterPlaysWithoutTables()
{
    QFETCH(QString, game);
    TableLimit none(0);
    GtpDriver d(game.toStdString(), Level::Master, 11);
    for (int ply = 0; ply < 10 && d.result() == "none"; ++ply) {
        const std::vector<std::string> legal = d.legal();
        const GtpAnswer a = d.ask("genmove " + d.toMove());
        QVERIFY2(a.ok, a.raw.c_str());
        QVERIFY2(std::find(legal.begin(), legal.end(), a.text) != legal.end(), a.text.c_str());
    }
}

void TestEngineShortMemory::morrisEndgameRefused()
{
    using namespace Melvara::Morris;
    // The table's longest win, 25 plies.
    const MorrisGame g = MorrisTest::gameAt("WB.W.BB.|....W...|........", 1, 0, 0);
    const Position pos = Position::fromGame(g);
    QVERIFY(Endgame::covers(pos));
    {
        TableLimit none(0);
        Endgame::prepare();
        QTRY_VERIFY(Endgame::failed());
        QVERIFY(!Endgame::ready());
        QCOMPARE(Endgame::probe(pos).plies, 0);   // unknown: taken as a draw
        MorrisMaster master(1);
        const auto r = master.search(g, nodeLimit(5000));
        QVERIFY(r.found);
    }
    // The next search's preparation tries again.
    MorrisMaster master(1);
    const auto r = master.search(g, nodeLimit(5000));
    QVERIFY(r.found);
    QTRY_VERIFY(Endgame::ready());
    QVERIFY(!Endgame::failed());
    QCOMPARE(Endgame::probe(pos).plies, 25);
}

QTEST_GUILESS_MAIN(TestEngineShortMemory)
#include "tst_engine_shortmemory.moc"
