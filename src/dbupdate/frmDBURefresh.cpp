/*
 * Runs the definition refresh for one network folder inside a modal dialog. Begin builds a
 * DefinitionRefresh on the stack within the click and runs it to the end; the window acts as its
 * RefreshHost, so the refresh writes into the five value labels through showLabel and hands
 * control back through yieldToEvents. Those yields let a second click on the same button reach
 * cmdCancel_Click, which then asks the running refresh to stop. Exit, Esc and the close box are
 * refused while inProgress_ is set.
 */
#include "frmDBURefresh.h"

#include "browse/BrowseListConfig.h"
#include "framework/FormFonts.h"
#include "framework/FormStyle.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace dbupdate {

using browse::rgbColor;
using framework::placeTwips;
using framework::setBackground;

namespace {

constexpr qint32 kLavender = rgbColor(192, 192, 255);
constexpr qint32 kGrey = rgbColor(192, 192, 192);
constexpr qint32 kWhite = rgbColor(255, 255, 255);

struct LabelPair {
    const char* heading;
    const char* headingText;
    const char* value;
    int top;
    int valueWidth;
};

// Rows are 330 twips apart; only the description row is wide enough for a long description.
constexpr LabelPair kLabels[] = {
    {"lblHDBNAME", "Now Processing Database:", "lblDBNAME", 285, 2040},
    {"lblHDBDESC", "Database Description:", "lblDBDESC", 615, 6495},
    {"lblHTNAME", "Table:", "lblTNAME", 945, 2040},
    {"lblHFNAME", "Field:", "lblFNAME", 1275, 2040},
    {"lblHINAME", "Index:", "lblINAME", 1605, 2040},
};

} // namespace

frmDBURefresh::frmDBURefresh(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmDBURefresh"));
    setWindowTitle(QStringLiteral("Refresh Database Definitions"));
    setFont(framework::formFont());
    setBackground(this, kLavender);
    setFixedSize(platform::twipsToPixels(QSize(9105, 2175)));

    const QFont valueFont = framework::formFont(QStringLiteral("MS Sans Serif"), 9.75);
    QLabel* values[5] = {};
    // The values array keeps the kLabels order, and showLabel indexes the same order by
    // RefreshLabel, so the two lists must stay in step.
    for (int i = 0; i < 5; ++i) {
        const LabelPair& pair = kLabels[i];
        auto* heading = new QLabel(QString::fromLatin1(pair.headingText), this);
        heading->setObjectName(QString::fromLatin1(pair.heading));
        setBackground(heading, kLavender);
        placeTwips(heading, 210, pair.top, 2010, 255);
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(pair.value));
        value->setTextFormat(Qt::PlainText);
        value->setFont(valueFont);
        setBackground(value, kWhite);
        placeTwips(value, 2325, pair.top, pair.valueWidth, 255);
        values[i] = value;
    }
    lblDBNAME = values[0];
    lblDBDESC = values[1];
    lblTNAME = values[2];
    lblFNAME = values[3];
    lblINAME = values[4];

    cmdCancel = new QPushButton(QStringLiteral("&Begin"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    setBackground(cmdCancel, kGrey);
    placeTwips(cmdCancel, 7170, 1560, 795, 345);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    setBackground(cmdExit, kGrey);
    placeTwips(cmdExit, 8070, 1545, 735, 375);
    // With neither button default nor auto-default, Enter in the dialog presses neither Begin nor
    // Exit.
    for (QPushButton* button : {cmdCancel, cmdExit}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(cmdCancel, &QPushButton::clicked, this, &frmDBURefresh::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDBURefresh::cmdExit_Click);
}

void frmDBURefresh::cmdCancel_Click() {
    // A click during a yield re-enters here with the outer call still on the stack; after asking
    // for the stop it also falls through below, hiding Cancel and showing Exit, while closing
    // stays refused until the outer call clears inProgress_.
    if (inProgress_) {
        // The click arrived while the refresh yields: part 1 stops after this database.
        refresh_->requestStop();
    } else {
        DefinitionRefresh refresh(strPathText, *this, RunRight::forNetworkFolder(strPathText));
        refresh.bolRunning = true;
        cmdExit->hide();
        cmdCancel->setText(QStringLiteral("&Cancel"));
        // refresh_ points at a stack object and is valid only until RefreshDefinitions returns; it
        // is cleared straight after.
        refresh_ = &refresh;
        inProgress_ = true;
        refresh.RefreshDefinitions();
        inProgress_ = false;
        refresh_ = nullptr;
    }
    // One refresh per opening.
    cmdCancel->hide();
    cmdExit->show();
}

void frmDBURefresh::cmdExit_Click() {
    close();
}

void frmDBURefresh::reject() {
    if (inProgress_)
        return;
    QDialog::reject();
}

void frmDBURefresh::closeEvent(QCloseEvent* event) {
    if (inProgress_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmDBURefresh::showLabel(RefreshLabel which, const QString& text) {
    QLabel* labels[] = {lblDBNAME, lblDBDESC, lblTNAME, lblFNAME, lblINAME};
    QLabel* label = labels[static_cast<int>(which)];
    label->setText(text);
    // Repaints at once, because between yields no event loop runs to paint the new text.
    label->repaint();
}

void frmDBURefresh::yieldToEvents() {
    QCoreApplication::processEvents();
}

void showDefinitionRefresh(QWidget* owner, const QString& pathText) {
    // The window lives on the stack, and exec blocks until it closes.
    frmDBURefresh window(owner);
    window.strPathText = pathText;
    window.exec();
}

} // namespace dbupdate
