#pragma once

#include <QDialog>

#include <array>

class QMessageBox;
class QTabWidget;
class QTextBrowser;

namespace Melvara {

// Text of the dialogs' close button, read off the language that "quit"
// is translated into (the catalogue has no key of its own for it).
QString closeButtonText();

// Gives a message box the program's own icon in place of the platform's
// generic information or question sign.
void setProgramIcon(QMessageBox &box);

// The rules of the seven games, one tab each, in page order.
class RulesDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int TabCount = 7;

    explicit RulesDialog(int initialTab = 0, QWidget *parent = nullptr);

    void retranslateUi();

private:
    void fitTabs();

    QTabWidget *tabs = nullptr;
    std::array<QTextBrowser *, TabCount> browsers{};
};

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);

    void retranslateUi();

private:
    QTextBrowser *browser = nullptr;
};

} // namespace Melvara
