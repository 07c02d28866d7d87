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
NetworkImage *coursePicture(const QString &address)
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

// What a course's card reads as, made or not (its title already shortened).
QString nameOf(const RoadmapCourse &course)
{
    return course.title;
}

// A course card that opens the course's page: the card as it is drawn, under
// a button that takes the clicks, the keys and the accessibility press.
class CourseButton : public PaintedButton
{
public:
    CourseButton(CardContainer *card, const QString &title, QWidget *parent)
        : PaintedButton(parent)
        , card_(card)
        , ring_(new Ring(this))
    {
        setObjectName(QStringLiteral("roadmapCourseButton"));
        setTitle(title);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(card);
        card->setAttribute(Qt::WA_TransparentForMouseEvents);
        ring_->raise();
    }

    CardContainer *card() const { return card_; }
    void setTitle(const QString &title)
    {
        setText(title);
        setAccessibleName(title);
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

    CardContainer *card_;
    Ring *ring_;
};

QString pictureOf(const RoadmapCourse &course)
{
    return resolveImageUrl(course.thumbnail.isEmpty() ? Config::stockCoursePhoto() : course.thumbnail);
}

// What a course card shows inside its frame: the picture beside the title,
// teacher and the price over "Enroll". The list shows another course on it
// with bind().
class CourseContent final : public QWidget
{
public:
    explicit CourseContent(const RoadmapCourse &course)
    {
        row_ = new QHBoxLayout(this);
        row_->setContentsMargins(0, 0, 0, 0);
        row_->setSpacing(14);
        picture_ = coursePicture(pictureOf(course));
        row_->addWidget(picture_, 0, Qt::AlignTop);

        auto *column = new QVBoxLayout;
        column->setSpacing(4);
        title_ = new LimitedText(course.title, titleFont(), ink, titleLines);
        title_->setObjectName(QStringLiteral("courseTitle"));
        column->addWidget(title_);
        teacher_ = label(course.teacherName, teacherFont(), slate);
        teacher_->setObjectName(QStringLiteral("courseTeacher"));
        column->addWidget(teacher_);
        column->addStretch(1);
        auto *priceRow = new QHBoxLayout;
        price_ = label(priceText(course), priceFont(), ink);
        price_->setObjectName(QStringLiteral("coursePrice"));
        priceRow->addWidget(price_, 1);
        QLabel *enroll = label(QStringLiteral("Enroll >"), Fonts::inter(13, QFont::Bold), brandBlue);
        enroll->setObjectName(QStringLiteral("courseEnroll"));
        priceRow->addWidget(enroll, 0, Qt::AlignRight | Qt::AlignVCenter);
        column->addLayout(priceRow);
        row_->addLayout(column, 1);
    }

    void bind(const RoadmapCourse &course)
    {
        const QString address = pictureOf(course);
        if (address != picture_->url()) {
            NetworkImage *picture = coursePicture(address);
            delete row_->replaceWidget(picture_, picture);
            delete picture_;
            picture_ = picture;
            if (isVisible())
                picture_->show();
        }
        title_->setText(course.title);
        teacher_->setText(course.teacherName);
        price_->setText(priceText(course));
    }

private:
    QHBoxLayout *row_;
    NetworkImage *picture_;
    LimitedText *title_;
    QLabel *teacher_;
    QLabel *price_;
};

CardContainer *courseCard(const RoadmapCourse &course, QWidget *parent = nullptr)
{
    auto *card = new CardContainer(new CourseContent(course), 16, parent);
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
    : CardGrid([](int) { return 1; }, gap, parent)
    , measures_(std::make_unique<Measures>())
    , heights_(courses.size())
{
    QList<Card> cards;
    cards.reserve(courses.size());
    for (RoadmapCourse course : courses) {
        course.title = displayText(course.title);
        course.teacherName = displayText(course.teacherName);
        course.effectivePrice = displayText(course.effectivePrice);
        const qreal bound = measures_->titles.widthBound(course.title);
        cards.append({std::move(course), bound});
    }
    setFollowsRows(true);
    cards_.setTexts([](const Card &card) { return nameOf(card.course); });
    cards_.setRecords(std::move(cards));
    setModel(&cards_, this);
}

RoadmapCourseList::~RoadmapCourseList() = default;

QWidget *RoadmapCourseList::make(int index, QWidget *parent)
{
    const RoadmapCourse &course = cards_.at(index).course;
    // A course without an id has no page to open.
    if (course.id.isEmpty())
        return courseCard(course, parent);
    auto *button = new CourseButton(courseCard(course), nameOf(course), parent);
    // The card shows other courses as the list scrolls: a click opens the one it shows then.
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        const int shown = cardIndexOf(button);
        if (shown >= 0)
            Q_EMIT courseChosen(cards_.at(shown).course.id);
    });
    return button;
}

void RoadmapCourseList::bind(int index, QWidget *card)
{
    const RoadmapCourse &course = cards_.at(index).course;
    auto *container = qobject_cast<CardContainer *>(card);
    if (!container) {
        auto *button = static_cast<CourseButton *>(card);
        button->setTitle(nameOf(course));
        container = button->card();
    }
    static_cast<CourseContent *>(container->child())->bind(course);
}

int RoadmapCourseList::kindOf(const Card &card)
{
    return card.course.id.isEmpty() ? 0 : 1;
}

int RoadmapCourseList::cardHeight(int index, int width) const
{
    return heights_.at(index, width, [&] { return measureCard(index, width); });
}

int RoadmapCourseList::measureCard(int index, int width) const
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
