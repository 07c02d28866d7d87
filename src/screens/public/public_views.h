#pragma once

// The pieces every page of the public site is made of: the search field, the
// filter chips, section titles, the failure view with its button, the
// expandable question card and the horizontal row that makes its cards as
// they scroll into view.

#include "widgets/painted_button.h"

#include <QColor>
#include <QLineEdit>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class DropDown;
class QAction;
class QHBoxLayout;
class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QStackedWidget;

namespace PublicViews {

// Where every course card of the public site leads: the course's page,
// pushed above the frame. `courseId` is the text form of the course's "id".
void openCourse(QWidget *from, const QString &courseId);

// The clickable head of an expandable card: checked while open, ending in a
// chevron that turns up when it is. Subclasses lay out their texts in a row
// and end it with addChevron().
class ChevronHead : public PaintedButton
{
public:
    ChevronHead();

protected:
    void addChevron(QHBoxLayout *row);
    void paintEvent(QPaintEvent *event) override;

private:
    void showChevron();

    QLabel *chevron_ = nullptr;
};

class SearchField;
class FilterChips;

// The white panel over a searchable list: the search field and, under it,
// the filter chips, hidden until the page fills them.
struct SearchPanel {
    QWidget *panel;
    SearchField *search;
    FilterChips *chips;
};
SearchPanel searchPanel(const QString &objectName, const QString &hint, const QString &chipsName);

inline const QColor pageGrey{0xF8, 0xFA, 0xFC};
inline const QColor border{0xE2, 0xE8, 0xF0};
inline const QColor errorRed{0xDC, 0x26, 0x26};

// A search input with a search icon in front. Enter submits; the clear cross
// at its end shows only when the page asks for it (after a load, while the
// field holds text), and empties the field and submits.
class SearchField : public QLineEdit
{
    Q_OBJECT

public:
    explicit SearchField(const QString &hint, QWidget *parent = nullptr);

    // The trimmed text.
    QString query() const { return text().trimmed(); }
    // Shows the clear cross while the field holds text.
    void updateClear();
    QAction *clearAction() const { return clear_; }

Q_SIGNALS:
    void submitted();

private:
    QAction *clear_;
};

// A horizontally scrolling row of pill chips without check marks: the
// selected one brand blue with a white label, the others pale grey. Past
// `maxChips` the labels from the service are items of a "More" drop-down
// after the chips, so a long list costs one widget, not one per label.
class FilterChips : public QScrollArea
{
    Q_OBJECT

public:
    explicit FilterChips(QWidget *parent = nullptr);

    static constexpr int maxChips = 12;

    // Replaces the chips; `selected` is the index of the selected one.
    void setChips(const QStringList &labels, int selected);
    QStringList labels() const { return labels_; }
    int selected() const { return selected_; }
    // The drop-down of the labels past the chips; none while all are chips.
    DropDown *more() const { return more_; }

Q_SIGNALS:
    // Also for the chip already selected.
    void chipTapped(int index);

private:
    QWidget *row_;
    QHBoxLayout *layout_;
    QStringList labels_;
    int selected_ = -1;
    DropDown *more_ = nullptr;
};

// A section's heading: the title, an optional grey subtitle under it, and an
// optional widget at the right (a count or a text button).
QWidget *sectionTitle(const QString &title, const QString &subtitle = QString(), QWidget *trailing = nullptr);
// A flat brand-blue text button, as the sections' "View All" links.
QPushButton *textButton(const QString &text, const QString &objectName);

// A centred failure: the icon in red, the text, and a button that retries.
QWidget *failureView(const QString &iconName, const QString &text, const QString &buttonText, std::function<void()> retry,
                     const QString &objectName);

// Shows `next` as the body's failure in place of `current`, which goes once
// the retry that may have asked for this has returned.
void showFailure(QStackedWidget *body, QWidget *&current, QWidget *next);

// A searchable page's list of cards: frameless, on the page's own background,
// scrolled by pixels, hover-tracked, without selection; `open` runs on a
// single click or on activation, and pictures repaint it as they arrive.
void setUpCardList(QListView *list, std::function<void(const QModelIndex &)> open);

// A white bordered card titled with the question; the answer shows while it is open.
QWidget *questionCard(const QString &question, const QString &answer, bool open = false,
                      std::function<void(bool)> toggled = {});

// A horizontal row of `count` cards of one size that makes each card only
// when it comes into view (and keeps it from then on).
class LazyCardRow : public QScrollArea
{
    Q_OBJECT

public:
    using Make = std::function<QWidget *(int index)>;

    LazyCardRow(int count, QSize cardSize, int gap, Make make, QWidget *parent = nullptr);

    int count() const { return int(cards_.size()); }
    // The card at the index, or nullptr while it is not made yet.
    QWidget *cardAt(int index) const { return cards_.value(index); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void makeVisibleCards();

    QSize cardSize_;
    int gap_;
    Make make_;
    QList<QWidget *> cards_;
};

} // namespace PublicViews
