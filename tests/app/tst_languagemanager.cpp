#include <QDirIterator>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "app/languagemanager.h"

using namespace Melvara;

class TestLanguageManager : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::newRow("unknown fr") << int(French) << "no_such_key" << "no_such_key";
        QTest::newRow("unknown ar") << int(Arabic) << "no_such_key" << "no_such_key";
    }

    void translatesInEveryLanguage()
    {
        QFETCH(int, lang);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        LanguageManager::instance()->setLanguage(Language(lang));
        QCOMPARE(LanguageManager::instance()->translate(key), expected);
    }

    void oneSignalPerRealChangeAndDirectionFollows()
    {
        auto *manager = LanguageManager::instance();
        QSignalSpy spy(manager, &LanguageManager::languageChanged);
        manager->setLanguage(French);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);

        manager->setLanguage(Arabic);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Language>(), Arabic);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);

        manager->setLanguage(Arabic);
        QCOMPARE(spy.count(), 1);

        manager->setLanguage(English);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }

    // The shell's entries and those the boards, their keyboard use, hints
    // and marks added.
    void catalogueHasItsCompleteEntries()
    {
        const auto *manager = LanguageManager::instance();
        const QList<QByteArray> keys = manager->keys();
        QCOMPARE(keys.size(), 181);
        for (const QByteArray &key : keys) {
            const QString en = manager->text(key, English);
            for (Language lang : {French, English, Arabic}) {
                const QString text = manager->text(key, lang);
                QVERIFY2(!text.trimmed().isEmpty(), key.constData());
                QCOMPARE(text.count(QStringLiteral("%1")), en.count(QStringLiteral("%1")));
            }
            // Arabic texts are Arabic, not copies of another language.
            QVERIFY2(manager->text(key, Arabic).contains(QRegularExpression("[\\x{0600}-\\x{06FF}]")),
                     key.constData());
        }
        QCOMPARE(manager->text("morris_phase_place", Arabic).count("%1"), 1);
    }

    // Every key that the program's sources ask for is in the catalogue.
    void everyKeyUsedInTheSourcesExists()
    {
        const QRegularExpression use(
            QStringLiteral("(?:tr_|translate|detailText|showGameOver)\\(\\s*\"([a-z0-9_]+)\""));
        const auto *manager = LanguageManager::instance();
        const QList<QByteArray> known = manager->keys();
        QStringList missing;
        int used = 0;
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
        QVERIFY2(used >= 10, qPrintable(QString::number(used)));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void dotsAndBoxesDescriptionPromisesNoBonusTurn()
    {
        const auto *manager = LanguageManager::instance();
        QVERIFY(!manager->text("game_dotsandboxes_desc", English).contains("bonus"));
        QVERIFY(!manager->text("game_dotsandboxes_desc", French).contains("rejou"));
    }
};

QTEST_MAIN(TestLanguageManager)
#include "tst_languagemanager.moc"
