/*
 * Builds the controls of one browse list on its form and keeps them in step with the list. The
 * constructor makes the focus holder, the header and row cells and the seven navigation buttons,
 * then becomes the list's host and draws the list's present state. From then on the host methods
 * redraw, give focus and run the event loop. Clicks leave as signals. A button click asks the list
 * for a command and emits it unless its kind is None. shownText_ and shownColor_ hold what each
 * cell shows, so a redraw touches only the cells whose caption or row colour changed.
 */
#include "framework/BrowseListView.h"

#include "framework/FormStyle.h"
#include "framework/ListCell.h"
#include "framework/NavigationPictures.h"

#include "platform/KeyCodes.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>

namespace framework {

BrowseListView::BrowseListView(browse::BrowseList& list, QWidget* form)
    : QObject(form), list_(list) {
    // The focus holder comes first so that the buttons drawn later cover it.
    buildFocusHolder(form);
    buildGrid(form);
    buildButtons(form);
    // The host is set only after the grid exists, because listChanged, which the list may call
    // from here on, indexes cells_, shownText_ and shownColor_, all sized in buildGrid.
    list_.setHost(this);
    // This is the first draw. shownColor_ starts at -1, so every row's colour is set unless the
    // list itself answers -1 for that row.
    listChanged();
}

void BrowseListView::buildGrid(QWidget* form) {
    const browse::BrowseListConfig& config = list_.config();
    const browse::ListGeometry& g = config.geometry;
    const auto alignment = [](bool centred, bool right) {
        const Qt::Alignment across =
            centred ? Qt::AlignHCenter : (right ? Qt::AlignRight : Qt::AlignLeft);
        return across | Qt::AlignVCenter;
    };
    // One frame style, boxed or none, serves both the header labels and the row cells.
    const int frame = g.bordered ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame;
    for (int c = 0; c < list_.columnCount(); ++c) {
        const browse::ListColumn& column = config.columns[c];
        // Header cells carry row -1, so their click handler drops the row and passes on only the
        // column.
        auto* header = new ListCell(-1, c, form);
        header->setText(column.header);
        header->setObjectName(column.headerName);
        header->setFrameStyle(frame);
        header->setAlignment(alignment(column.headerCentred, column.headerRightAligned));
        connect(header, &ListCell::clicked, this, [this](int, int c) { emit headerClicked(c); });
        setBackground(header, config.headerColor);
        placeTwips(header, column.left, g.headerTop, column.width, g.headerHeight);
        // A zero-width column is still built and only hidden, so the cell and header indices stay
        // equal to the indices of config.columns.
        header->setVisible(column.width > 0);
        headers_.push_back(header);
    }
    cells_.resize(list_.rowCount());
    for (int r = 0; r < list_.rowCount(); ++r) {
        for (int c = 0; c < list_.columnCount(); ++c) {
            const browse::ListColumn& column = config.columns[c];
            auto* cell = new ListCell(r, c, form);
            // Each cell is named as its column's label array names it: a labelName of
            // "lblMODULEID" at row 3 gives "lblMODULEID_3".
            cell->setObjectName(column.labelName + u'_' + QString::number(r));
            cell->setFrameStyle(frame);
            cell->setAlignment(alignment(column.centred, column.rightAligned));
            placeTwips(cell, column.left, g.topOfRow(r), column.width, g.rowHeight);
            cell->setVisible(column.width > 0);
            connect(cell, &ListCell::clicked, this, &BrowseListView::cellClicked);
            connect(cell, &ListCell::doubleClicked, this, &BrowseListView::cellDoubleClicked);
            cells_[r].push_back(cell);
        }
    }
    // The cache starts with empty captions, so the first listChanged sets text only on the cells
    // whose caption is not empty.
    shownText_.assign(list_.rowCount(), std::vector<QString>(list_.columnCount()));
    shownColor_.assign(list_.rowCount(), -1);
}

void BrowseListView::buildFocusHolder(QWidget* form) {
    const browse::ListGeometry& g = list_.config().geometry;
    focusHolder_ = new QScrollBar(Qt::Horizontal, form);
    focusHolder_->setObjectName(g.focusHolderName);
    focusHolder_->setFocusPolicy(Qt::StrongFocus);
    // The focus holder is 30 × 30 twips. It is never drawn over, only focused.
    placeTwips(focusHolder_, g.focusHolderLeft, g.focusHolderTop, 30, 30);
}

void BrowseListView::buildButtons(QWidget* form) {
    const browse::ListGeometry& g = list_.config().geometry;
    struct Button {
        const char* suffix;
        int top;
        int height;
        int keyCode; // 0: the action button
        NavigationPicture picture;
    };
    // This order fixes navigationButtons(), and actionButton() reads index 3, so an entry added
    // here must keep ACTION fourth.
    const Button designs[] = {
        {"HOME", g.homeTop, g.buttonHeight, platform::vk::Home, NavigationPicture::Home},
        {"PGUP", g.pageUpTop, g.buttonHeight, platform::vk::Prior, NavigationPicture::PageUp},
        {"UPARROW", g.upTop, g.buttonHeight, platform::vk::Up, NavigationPicture::Up},
        {"ACTION", g.actionTop, g.actionHeight, 0, NavigationPicture::Up},
        {"DNARROW", g.downTop, g.buttonHeight, platform::vk::Down, NavigationPicture::Down},
        {"PGDN", g.pageDownTop, g.buttonHeight, platform::vk::Next, NavigationPicture::PageDown},
        {"END", g.endTop, g.buttonHeight, platform::vk::End, NavigationPicture::End},
    };
    for (const Button& design : designs) {
        auto* button = new QPushButton(form);
        button->setObjectName(g.buttonPrefix + QLatin1String(design.suffix));
        button->setFocusPolicy(Qt::NoFocus);
        placeTwips(button, g.buttonLeft, design.top, g.buttonWidth, design.height);
        // Only the key buttons get an icon. The action entry's picture is never set on its button.
        if (design.keyCode != 0) {
            const QPixmap picture = navigationPicture(design.picture);
            button->setIcon(QIcon(picture));
            button->setIconSize(picture.size());
            const int code = design.keyCode;
            connect(button, &QPushButton::clicked, this, [this, code] {
                const browse::ListCommand command = list_.NavigationButton(code);
                if (command.kind != browse::ListCommand::Kind::None)
                    emit commandAsked(command);
            });
        } else {
            connect(button, &QPushButton::clicked, this, [this] {
                const browse::ListCommand command = list_.ActionButton();
                if (command.kind != browse::ListCommand::Kind::None)
                    emit commandAsked(command);
            });
        }
        buttons_.push_back(button);
    }
}

// A disabled holder would not take the focus, so the call is skipped while it is disabled.
void BrowseListView::focusList() {
    if (focusHolder_->isEnabled())
        focusHolder_->setFocus();
}

void BrowseListView::yieldToEventLoop() {
    QCoreApplication::processEvents();
}

void BrowseListView::listChanged() {
    for (int r = 0; r < list_.rowCount(); ++r) {
        const qint32 color = list_.rowColor(r);
        for (int c = 0; c < list_.columnCount(); ++c) {
            const QString& text = list_.caption(r, c);
            if (shownText_[r][c] != text) {
                shownText_[r][c] = text;
                cells_[r][c]->setText(text);
            }
            // The colour test runs against the value cached before this row, and the cache is
            // updated only after every column, so each cell of a row whose colour changed gets the
            // new colour.
            if (shownColor_[r] != color)
                setBackground(cells_[r][c], color);
        }
        shownColor_[r] = color;
    }
}

} // namespace framework
