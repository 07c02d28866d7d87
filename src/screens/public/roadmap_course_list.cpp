#include "screens/public/roadmap_course_list.h"

#include "config.h"
#include "screens/public/info_pages.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/formatters.h"
#include "widgets/card_container.h"
#include "widgets/display_text.h"
#include "widgets/limited_text.h"
#include "widgets/line_heights.h"
#include "widgets/network_image.h"
#include "widgets/painted_button.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

namespace {

constexpr int gap = 12;
constexpr int titleLines = 2;
// The width the probe card is laid out at.
constexpr int probeWidth = 1000;

QFont titleFont()
{
    return Fonts::inter(15, QFont::Bold);
}

QFont teacherFont()
{
    return Fonts::inter(12.5, QFont::DemiBold);
}

QFont priceFont()
{
    return Fonts::jakarta(16, QFont::ExtraBold);
}

QString priceText(const RoadmapCourse &course)
{
    return QString::fromUtf8("₹") + course.effectivePrice;
}

// The course's picture, or a pale box with a graduation cap while it cannot be shown.
QWidget *coursePicture(const QString &address)
{
    auto *placeholder = new QLabel;
    placeholder->setObjectName(QStringLiteral("coursePicturePlaceholder"));
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setPixmap(Icons::pixmap(QStringLiteral("school_rounded"), QColor(0x94A3B8), 28, placeholder->devicePixelRatioF()));
    placeholder->setStyleSheet(QStringLiteral("#coursePicturePlaceholder { background: #F1F5F9; border-radius: 12px; }"));
    auto *picture = new NetworkImage(address, placeholder);
    picture->setObjectName(QStringLiteral("coursePicture"));
    picture->setFixedSize(80, 80);
    picture->setCornerRadius(12);
    return picture;
}

// A course card that opens the course's page: the card as it is drawn, under
// a button that takes the clicks, the keys and the accessibility press.
class CourseButton : public PaintedButton
{
public:
    CourseButton(QWidget *card, const QString &title, QWidget *parent)
        : PaintedButton(parent)
        , ring_(new Ring(this))
    {
        setObjectName(QStringLiteral("roadmapCourseButton"));
        setText(title);
        setAccessibleName(title);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(card);
        card->setAttribute(Qt::WA_TransparentForMouseEvents);
        ring_->raise();
    }

protected:
    void paintEvent(QPaintEvent *) override {}
    void resizeEvent(QResizeEvent *event) override
    {
        ring_->setGeometry(rect());
        PaintedButton::resizeEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        PaintedButton::focusInEvent(event);
        ring_->update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        PaintedButton::focusOutEvent(event);
        ring_->update();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Space is the button's own; Enter opens the course as well.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        PaintedButton::keyPressEvent(event);
    }

private:
    // The focus ring, above the card that covers the button.
    class Ring : public QWidget
    {
    public:
        explicit Ring(CourseButton *button)
            : QWidget(button)
            , button_(button)
        {
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            button_->paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), CardContainer::radius - 1, brandBlue);
        }

    private:
        CourseButton *button_;
    };

    Ring *ring_;
};

CardContainer *courseCard(const RoadmapCourse &course, QWidget *parent = nullptr)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    const QString &thumbnail = course.thumbnail;
    row->addWidget(coursePicture(resolveImageUrl(thumbnail.isEmpty() ? Config::stockCoursePhoto() : thumbnail)), 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *title = new LimitedText(course.title, titleFont(), ink, titleLines);
    title->setObjectName(QStringLiteral("courseTitle"));
    column->addWidget(title);
    QLabel *teacher = label(course.teacherName, teacherFont(), slate);
    teacher->setObjectName(QStringLiteral("courseTeacher"));
    column->addWidget(teacher);
    column->addStretch(1);
    auto *priceRow = new QHBoxLayout;
    QLabel *price = label(priceText(course), priceFont(), ink);
    price->setObjectName(QStringLiteral("coursePrice"));
    priceRow->addWidget(price, 1);
    QLabel *enroll = label(QStringLiteral("Enroll >"), Fonts::inter(13, QFont::Bold), brandBlue);
    enroll->setObjectName(QStringLiteral("courseEnroll"));
    priceRow->addWidget(enroll, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(priceRow);
    row->addLayout(column, 1);

    auto *card = new CardContainer(content, 16, parent);
    card->setObjectName(QStringLiteral("roadmapCourse"));
    return card;
}

} // namespace

// A card's height, measured once on a card of one-line texts built as the
// list builds its own: its picture or its column of texts, whichever is
// taller, in the card's frame.
struct RoadmapCourseList::Measures
{
    Measures()
    {
        RoadmapCourse course;
        course.title = QStringLiteral("x");
        course.teacherName = QStringLiteral("x");
        course.thumbnail = QStringLiteral("x");
        const std::unique_ptr<CardContainer> card(courseCard(course));
        card->ensurePolished();
        const int height = card->heightForWidth(probeWidth);
        card->resize(probeWidth, height);
        layOutNow(card.get());
        const auto *title = card->findChild<LimitedText *>(QStringLiteral("courseTitle"));
        const auto *teacher = card->findChild<QLabel *>(QStringLiteral("courseTeacher"));
        const auto *price = card->findChild<QLabel *>(QStringLiteral("coursePrice"));
        const auto *enroll = card->findChild<QLabel *>(QStringLiteral("courseEnroll"));
        const auto *picture = card->findChild<QWidget *>(QStringLiteral("coursePicture"));
        besideTitle = probeWidth - title->width();
        pictureHeight = picture->height();
        enrollHeight = enroll->sizeHint().height();
        // The column of texts as its layout adds it up, and what it adds
        // between them.
        const int titleHeight = title->heightForWidth(title->width());
        const int column = card->child()->layout()->itemAt(1)->layout()->minimumSize().height();
        gaps = column - titleHeight - teacher->sizeHint().height() - std::max(enrollHeight, price->sizeHint().height());
        frame = height - std::max(pictureHeight, column);
        priceLine = prices.plain(QString::fromUtf8("₹0"));
    }

    LineHeights titles{titleFont()};
    LineHeights teachers{teacherFont()};
    LineHeights prices{priceFont()};
    int besideTitle = 0;
    int pictureHeight = 0;
    int enrollHeight = 0;
    int gaps = 0;
    int frame = 0;
    int priceLine = 0;
};

RoadmapCourseList::RoadmapCourseList(const QList<RoadmapCourse> &courses, QWidget *parent)
    : CardGrid(0, [](int) { return 1; }, gap, {}, {}, parent)
    , measures_(std::make_unique<Measures>())
    , heights_(courses.size())
{
    cards_.reserve(courses.size());
    for (RoadmapCourse course : courses) {
        course.title = displayText(course.title);
        course.teacherName = displayText(course.teacherName);
        course.effectivePrice = displayText(course.effectivePrice);
        const qreal bound = measures_->titles.widthBound(course.title);
        cards_.append({std::move(course), bound});
    }
    setFollowsRows(true);
    setCards(
        int(cards_.size()),
        [this](int first, int, int width) { return heights_.at(first, width, [&] { return cardHeight(first, width); }); },
        [this](int index, QWidget *parent) { return makeCard(index, parent); });
}

RoadmapCourseList::~RoadmapCourseList() = default;

QWidget *RoadmapCourseList::makeCard(int index, QWidget *parent)
{
    const RoadmapCourse &course = cards_.at(index).course;
    // A course without an id has no page to open.
    if (course.id.isEmpty())
        return courseCard(course, parent);
    auto *button = new CourseButton(courseCard(course), course.title, parent);
    connect(button, &QAbstractButton::clicked, this, [this, id = course.id] { Q_EMIT courseChosen(id); });
    return button;
}

int RoadmapCourseList::cardHeight(int index, int width) const
{
    const Measures &m = *measures_;
    const Card &card = cards_.at(index);
    const int title = m.titles.limited(card.course.title, card.titleBound, width - m.besideTitle, titleLines);
    // Any price of the font's own characters stands as tall as any other
    // beside the rupee sign; another script's may stand taller.
    const int price = m.prices.inOwnLine(card.course.effectivePrice) ? m.priceLine : m.prices.plain(priceText(card.course));
    const int column = title + m.teachers.plain(card.course.teacherName) + std::max(m.enrollHeight, price) + m.gaps;
    return m.frame + std::max(m.pictureHeight, column);
}
