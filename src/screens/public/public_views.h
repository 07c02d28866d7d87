#pragma once

// The pieces every page of the public site is made of: the search field, the
// filter chips, section titles, the failure view with its button and the
// expandable question card.

#include "widgets/painted_button.h"
#include "widgets/panel.h"

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QList>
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

class FilterChips;
class SearchField;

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

// A section's heading: the title, an optional grey subtitle under it, and an
// optional widget at the right (a count or a text button). A subtitle in one
// line is cut with an ellipsis where it would wrap.
enum class SubtitleLines { wrapped, one };
QWidget *sectionTitle(const QString &title, const QString &subtitle = QString(), QWidget *trailing = nullptr,
                      SubtitleLines lines = SubtitleLines::wrapped);

// Shows `next` as the body's failure in place of `current`, which goes once
// the retry that may have asked for this has returned.
void showFailure(QStackedWidget *body, QWidget *&current, QWidget *next);

// A searchable page's list of cards: frameless, on the page's own background,
// scrolled by pixels, hover-tracked, without selection; `open` runs on a
// single click or on activation, and pictures repaint it as they arrive.
void setUpCardList(QListView *list, std::function<void(const QModelIndex &)> open);

// A white bordered card titled with the question; the answer shows while it
// is open. A list shows another question on it with bind(); `toggled` hears
// the visitor open or close it, not a bind.
class QuestionCard : public Panel
{
public:
    explicit QuestionCard(std::function<void(bool)> toggled = {}, QWidget *parent = nullptr);
    void setToggled(std::function<void(bool)> toggled) { toggled_ = std::move(toggled); }

    // The texts as shown (already cut to their display length).
    void bind(const QString &question, const QString &answer, bool open);

private:
    PaintedButton *head_;
    QLabel *question_;
    QLabel *answer_;
    std::function<void(bool)> toggled_;
    bool binding_ = false;
};
// A question card of the texts, cut to their display length.
QWidget *questionCard(const QString &question, const QString &answer, bool open = false,
                      std::function<void(bool)> toggled = {}, QWidget *parent = nullptr);
// The fonts of the card's question and answer.
QFont questionFont();
QFont answerFont();

} // namespace PublicViews
