/*
 * Checks the text catalogue and the long HTML texts behind LanguageManager: single lookups,
 * completeness in three languages, French spacing, and that the keys named in the program's
 * sources exist. The cases share the one manager that instance() returns, so the language set by
 * one would carry over to the next if init() did not put it back to French. Lookups come in two
 * forms: translate() answers in the current language and needs setLanguage() first, while text()
 * is told the language. The HTML getters take no language, so the cases that read them set it
 * beforehand.
 */
#include <QDirIterator>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocumentFragment>

#include "app/languagemanager.h"

using namespace Melvara;

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot whose name ends in _data is not a test: it fills the table over which its namesake runs,
// once per row. init() is reserved in the same way.
class TestLanguageManager : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, and before each row of those with a table. The signal test
    // depends on it: it begins by choosing French again and expects silence, which holds only if
    // French is already current.
    void init() { LanguageManager::instance()->setLanguage(French); }

    void translatesInEveryLanguage_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fr new_game") << int(French) << "new_game" << "Nouvelle partie";
        QTest::newRow("en new_game") << int(English) << "new_game" << "New Game";
        QTest::newRow("ar new_game") << int(Arabic) << "new_game" << QString::fromUtf8("لعبة جديدة");
        QTest::newRow("fr hard") << int(French) << "hard" << "Expert";
        QTest::newRow("en hard") << int(English) << "hard" << "Expert";
        QTest::newRow("fr reversi") << int(French) << "game_reversi" << "Reversi (Othello)";
        QTest::newRow("en quoridor") << int(English) << "game_quoridor" << "Quoridor";
        QTest::newRow("fr quoridor") << int(French) << "game_quoridor" << "Quoridor";
        QTest::newRow("ar morris remove") << int(Arabic) << "morris_remove"
                                          << QString::fromUtf8("طاحونة مكتملة! انقر على قطعة الخصم لأسرها");
        // A key that the catalogue lacks comes back as the key itself, in Arabic as in French. A
        // missing text therefore shows as its bare name and not as an empty label.
        QTest::newRow("unknown fr") << int(French) << "no_such_key" << "no_such_key";
        QTest::newRow("unknown ar") << int(Arabic) << "no_such_key" << "no_such_key";
    }

    void translatesInEveryLanguage()
    {
        QFETCH(int, lang);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // translate() has no language argument, so the row's language must be made current before
        // the lookup.
        LanguageManager::instance()->setLanguage(Language(lang));
        QCOMPARE(LanguageManager::instance()->translate(key), expected);
    }

    void oneSignalPerRealChangeAndDirectionFollows()
    {
        auto *manager = LanguageManager::instance();
        QSignalSpy spy(manager, &LanguageManager::languageChanged);
        // init() has already chosen French, so this asks for the current language once more and
        // must emit nothing.
        manager->setLanguage(French);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);

        manager->setLanguage(Arabic);
        QCOMPARE(spy.count(), 1);
        // The signal carries the new language as its first argument, so a receiver need not ask
        // the manager for it.
        QCOMPARE(spy.at(0).at(0).value<Language>(), Arabic);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);

        // Arabic a second time leaves the count at 1. English then brings it to 2 and turns the
        // application's layout direction back, so the direction is not left over from the language
        // before.
        manager->setLanguage(Arabic);
        QCOMPARE(spy.count(), 1);

        manager->setLanguage(English);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }

    // The shell's entries and those the boards, their keyboard use, hints
    // and marks added, and Go's count.
    void catalogueHasItsCompleteEntries()
    {
        const auto *manager = LanguageManager::instance();
        const QList<QByteArray> keys = manager->keys();
        // The exact number makes an added or dropped entry fail here, so it has to change together
        // with the catalogue.
        QCOMPARE(keys.size(), 265);
        for (const QByteArray &key : keys) {
            // English is the yardstick for the other languages. Its count of %1 is the one to
            // match, and an English text without a single letter, such as "%1: %2 %3 | %4 %5",
            // frees the Arabic one from having to contain Arabic script.
            const QString en = manager->text(key, English);
            for (Language lang : {French, English, Arabic}) {
                const QString text = manager->text(key, lang);
                QVERIFY2(!text.trimmed().isEmpty(), key.constData());
                // QString::arg() replaces the place marker %1. A translation with fewer of them
                // than English would lose the value, and one with more would show it twice.
                QCOMPARE(text.count(QStringLiteral("%1")), en.count(QStringLiteral("%1")));
            }
            // Arabic texts are Arabic, not copies of another language;
            // formats without words of their own are the same everywhere.
            if (en.contains(QRegularExpression(QStringLiteral("\\p{L}"))))
                QVERIFY2(manager->text(key, Arabic).contains(QRegularExpression("[\\x{0600}-\\x{06FF}]")),
                         key.constData());
        }
        // The loop only proves that the languages agree with each other, which they would also do
        // with no marker at all. This pins the number to one for this text.
        QCOMPARE(manager->text("morris_phase_place", Arabic).count("%1"), 1);
    }

    // Every key that the program's sources ask for is in the catalogue.
    void everyKeyUsedInTheSourcesExists()
    {
        // Matches a call to one of four functions whose first argument is a string literal of
        // lower-case letters, digits and underscores, and captures that literal. From
        // translate("new_game") it takes new_game. The \s* also spans a line break after the
        // bracket. A key passed in a variable is not matched.
        const QRegularExpression use(
            QStringLiteral("(?:tr_|translate|detailText|showGameOver)\\(\\s*\"([a-z0-9_]+)\""));
        const auto *manager = LanguageManager::instance();
        const QList<QByteArray> known = manager->keys();
        // Misses are gathered and reported together at the end, so one run names each of them with
        // its file.
        QStringList missing;
        int used = 0;
        // MELVARA_SOURCE_DIR has to be a macro that expands to a string literal, because it is
        // joined to "/src" at compile time. The search goes down into subfolders and reads .cpp
        // files, not headers.
        QDirIterator it(QStringLiteral(MELVARA_SOURCE_DIR "/src"), {"*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString source = QString::fromUtf8(file.readAll());
            for (auto match = use.globalMatch(source); match.hasNext();) {
                const QString key = match.next().captured(1);
                ++used;
                if (!known.contains(key.toUtf8()))
                    missing << key + " in " + it.fileName();
            }
        }
        // Guards against passing on nothing. With a wrong folder or a pattern that no longer fits
        // the calls, missing would stay empty and the next check would succeed without having
        // looked at a key.
        QVERIFY2(used >= 10, qPrintable(QString::number(used)));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // Texts reworded for the players' words: checkers men and kings,
    // Quoridor's walls and coloured players, French sentence case.
    void rewordedTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("fr");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ar");
        // Names each row after its key, so a failure points straight at the entry. The keys are
        // plain ASCII, for which Latin-1 is enough; the three texts need UTF-8.
        const auto row = [](const char *key, const char *fr, const char *en, const char *ar) {
            QTest::newRow(key) << QString::fromLatin1(key) << QString::fromUtf8(fr)
                               << QString::fromUtf8(en) << QString::fromUtf8(ar);
        };
        row("app_title", "Melvara - Jeux de stratégie", "Melvara - Board Games",
            "ميلفارا - ألعاب الذكاء الاستراتيجي");
        row("game_checkers", "Jeu de dames", "Checkers", "لعبة الدامة");
        row("game_go", "Jeu de go", "Go Game (Baduk)", "لعبة الغو (بادوك)");
        row("game_checkers_desc",
            "Jeu classique sur damier 8x8 avec pions, dames et rafles stratégiques.",
            "Classic 8x8 draughts with men, kings and capturing jumps.",
            "لعبة الدامة الكلاسيكية على رقعة 8x8 بالبيادق والملوك والقفزات الآسرة.");
        row("game_quoridor_desc",
            "Frayez-vous un chemin vers le bord opposé tout en érigeant des barrières en bois pour bloquer votre rival.",
            "Navigate your pawn to the opposite edge while placing wooden walls to hinder your opponent.",
            "قُد بيدقك إلى الحافة المقابلة وأنت تضع حواجز خشبية لتعرقل خصمك.");
        row("game_morris", "Jeu du moulin", "Nine Men's Morris", "لعبة الطاحونة (الموريس)");
        row("game_dotsandboxes", "La pipopipette", "Dots and Boxes", "النقاط والمربعات");
        row("mode_2p", "2 joueurs (local)", "2 Players (Local)", "لاعبان (محلي)");
        row("mode_ai", "1 joueur vs ordinateur", "1 Player vs Computer", "لاعب واحد ضد الحاسوب");
        row("mode_ai_first", "Ordinateur vs 1 joueur", "Computer vs 1 Player",
            "الحاسوب ضد لاعب واحد");
        row("theme_dark", "Mode sombre", "Dark Mode", "الوضع الداكن");
        row("theme_light", "Mode clair", "Light Mode", "الوضع الفاتح");
        row("mode_move", "Mode déplacement", "Move Mode", "وضع التحريك");
        row("mode_wall", "Mode barrière", "Wall Mode", "وضع الحواجز");
        row("rotate_wall", "Tourner la barrière (clic droit / Espace)",
            "Rotate Wall (Right Click / Space)", "تدوير الحاجز (نقرة يمنى / مسافة)");
        row("p1_turn", "Au tour des Rouges (joueur 1)", "Red's turn (player 1)",
            "دور الأحمر (اللاعب 1)");
        row("p2_turn", "Au tour des Bleus (joueur 2)", "Blue's turn (player 2)",
            "دور الأزرق (اللاعب 2)");
        row("p1_won", "Victoire des Rouges (joueur 1)\u00a0!", "Red (player 1) wins!",
            "فاز الأحمر (اللاعب 1)!");
        row("p2_won", "Victoire des Bleus (joueur 2)\u00a0!", "Blue (player 2) wins!",
            "فاز الأزرق (اللاعب 2)!");
        row("quoridor_walls_line", "%1\u00a0: Rouges %2 | Bleus %3", "%1: Red %2 | Blue %3",
            "%1: الأحمر %2 | الأزرق %3");
        row("quoridor_p1_passes", "Les Rouges (joueur 1) passent", "Red (player 1) passes",
            "الأحمر (اللاعب 1) يتخطى دوره");
        row("quoridor_player2", "Bleu (joueur 2)", "Blue (player 2)", "الأزرق (اللاعب 2)");
        row("quoridor_pawn1", "pion rouge (joueur 1)", "red pawn (player 1)",
            "بيدق الأحمر (اللاعب 1)");
        // Made of markers only, so the languages differ in nothing but the no-break space before
        // the French colon.
        row("score_line", "%1\u00a0: %2 %3 | %4 %5", "%1: %2 %3 | %4 %5", "%1: %2 %3 | %4 %5");
        row("morris_phase_move", "Phase 2\u00a0: Déplacement des pions", "Phase 2: Moving pieces",
            "المرحلة 2: تحريك القطع");
        row("bonus_turn", "Case fermée\u00a0! Vous rejouez\u00a0!", "Box closed! Bonus turn!",
            "أُغلق مربع! دور إضافي!");
        row("mode_change_question",
            "Une partie est en cours. Commencer une nouvelle partie dans ce mode\u00a0?",
            "A game is in progress. Start a new game in this mode?",
            "هناك مباراة جارية. هل تبدأ مباراة جديدة بهذا النمط؟");
    }

    void rewordedTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, fr);
        QFETCH(QString, en);
        QFETCH(QString, ar);
        const auto *manager = LanguageManager::instance();
        QCOMPARE(manager->text(key.toUtf8(), French), fr);
        QCOMPARE(manager->text(key.toUtf8(), English), en);
        QCOMPARE(manager->text(key.toUtf8(), Arabic), ar);
    }

    // French puts a no-break space before : ; ! ? and never an ordinary one
    // (which would let the sign start a line of its own), in the catalogue
    // and in the rules and about texts alike.
    void frenchSpacesBeforeDoublePunctuation()
    {
        auto *manager = LanguageManager::instance();
        // Catches an ordinary space, tab or line break just before a sign, as in "partie ?".
        const QRegularExpression loose(QStringLiteral("[ \\t\\n][:;!?]"));
        // Catches ; ! or ? set directly against the text, as in "partie?". The two no-break spaces
        // are listed by code because \s covers only ASCII white space here by default. A plain
        // space is excluded since the other pattern reports it, and a colon is not among the signs
        // looked for.
        const QRegularExpression bare(QStringLiteral("[^\\s\\x{00A0}\\x{202F}:/][;!?]"));
        QStringList offending;
        for (const QByteArray &key : manager->keys()) {
            const QString text = manager->text(key, French);
            if (text.contains(loose) || text.contains(bare))
                offending << QString::fromLatin1(key) + QStringLiteral(": ") + text;
        }
        manager->setLanguage(French);
        const QString longTexts[] = {
            manager->checkersRulesHtml(), manager->goRulesHtml(),     manager->connectFourRulesHtml(),
            manager->reversiRulesHtml(),  manager->quoridorRulesHtml(), manager->morrisRulesHtml(),
            manager->dotsAndBoxesRulesHtml(), manager->aboutHtml(),
        };
        // The raw text keeps no-break spaces as they are. toPlainText() would turn them into
        // ordinary ones, and each correctly spaced sign would then count as loose.
        for (const QString &html : longTexts) {
            // The words only: markup has colons of its own (style='color:...').
            const QString words = QTextDocumentFragment::fromHtml(html).toRawText();
            // A long text is reported by its first 60 characters, which tell which text it is, not
            // where in it the sign stands.
            if (words.contains(loose) || words.contains(bare))
                offending << words.left(60);
        }
        QVERIFY2(offending.isEmpty(), qPrintable(offending.join(QLatin1Char('\n'))));
    }

    // What the rules say against what the games do, in the three languages.
    void rulesSayWhatTheGamesDo_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("compulsory");
        QTest::addColumn<QString>("backwards");
        // Each banned word is looked for in both the checkers and the Quoridor rules, with case
        // respected. A word added to a row must therefore be unwanted in both texts: "fence" must
        // be absent from checkers too.
        QTest::addColumn<QStringList>("banned");
        // "Dame (" keeps its bracket so that only this wording is refused, not the word on its
        // own.
        QTest::newRow("French") << int(French) << QString::fromUtf8("La prise est obligatoire")
                                << QString::fromUtf8("Les pions prennent aussi bien en arrière")
                                << QStringList{"Reine", "Dame (", "rangée 0", "rangée 8", "(murs)"};
        QTest::newRow("English") << int(English) << QString::fromUtf8("Capturing is compulsory")
                                 << QString::fromUtf8("Men capture backwards")
                                 << QStringList{"Queen", "pawn into", "Pawns move", "row 0",
                                                "row 8", "fence", "goal row"};
        QTest::newRow("Arabic") << int(Arabic) << QString::fromUtf8("الأسر إلزامي")
                                << QString::fromUtf8("تأسر البيادق إلى الخلف")
                                << QStringList{QString::fromUtf8("ملكة"), QString::fromUtf8("الصف 0"),
                                               QString::fromUtf8("الصف 8"), QString::fromUtf8("جدران")};
    }

    void rulesSayWhatTheGamesDo()
    {
        QFETCH(int, lang);
        QFETCH(QString, compulsory);
        QFETCH(QString, backwards);
        QFETCH(QStringList, banned);
        auto *manager = LanguageManager::instance();
        manager->setLanguage(Language(lang));
        const QString checkers = QTextDocumentFragment::fromHtml(manager->checkersRulesHtml()).toRawText();
        const QString quoridor = QTextDocumentFragment::fromHtml(manager->quoridorRulesHtml()).toRawText();
        QVERIFY2(checkers.contains(compulsory), qPrintable(checkers));
        QVERIFY2(checkers.contains(backwards), qPrintable(checkers));
        for (const QString &word : banned) {
            QVERIFY2(!checkers.contains(word), qPrintable(word));
            QVERIFY2(!quoridor.contains(word), qPrintable(word));
        }
        // The Quoridor rules name the players by their colours.
        const QString red = manager->text("quoridor_player1", Language(lang)).section(QLatin1Char(' '), 0, 0);
        // The name is cut at its first space, so a text of the form "Blue (player 2)" yields
        // "Blue". Case is ignored because the rules may use the colour in the middle of a
        // sentence.
        QVERIFY2(quoridor.contains(red, Qt::CaseInsensitive), qPrintable(red));
    }

    // Looks for fragments, so "rejou" rules out rejouez and rejouer alike.
    void dotsAndBoxesDescriptionPromisesNoBonusTurn()
    {
        const auto *manager = LanguageManager::instance();
        QVERIFY(!manager->text("game_dotsandboxes_desc", English).contains("bonus"));
        QVERIFY(!manager->text("game_dotsandboxes_desc", French).contains("rejou"));
    }
};

// The class is declared in a .cpp file, so its generated meta-object code has to be included here,
// after the class.
QTEST_MAIN(TestLanguageManager)
#include "tst_languagemanager.moc"
