/*
 * Lays out the student's identity card and a row of three address inputs that regroups itself by
 * width. The card's constructor puts empty labels into the areas IdCardFrame provides and the
 * setters fill them later, so a card can exist before the student's data is known. The address row
 * keeps the same three widgets throughout and moves them between two grid arrangements as resize
 * events cross a threshold.
 */
#include "screens/student/student_profile_views.h"

#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/view_helpers.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace ProfileViews {

namespace {

// The new widget has no parent, so the caller must add it to a layout, which takes it over. The
// column to fill comes back through the first argument.
QWidget *block(QVBoxLayout **lines, int spacing)
{
    auto *box = new QWidget;
    *lines = new QVBoxLayout(box);
    (*lines)->setContentsMargins(0, 0, 0, 0);
    (*lines)->setSpacing(spacing);
    return box;
}

} // namespace

StudentIdCard::StudentIdCard(QWidget *parent)
    : IdCardFrame(QStringLiteral("KORVEL LEARNING PORTAL"), QStringLiteral("Student ID"), parent)
{
    setObjectName(QStringLiteral("studentIdCard"));

    QVBoxLayout *texts = nullptr;
    QWidget *textBlock = block(&texts, 2);
    name_ = elidedLabel(QString(), Fonts::jakarta(17, QFont::ExtraBold), Qt::white);
    name_->setObjectName(QStringLiteral("idCardName"));
    texts->addWidget(name_);
    mobile_ = plainLabel(QString(), Fonts::mono(12.5), QColor(0xDBEAFE));
    mobile_->setObjectName(QStringLiteral("idCardMobile"));
    texts->addWidget(mobile_);
    email_ = elidedLabel(QString(), Fonts::inter(11.5), QColor(0xDBEAFE));
    email_->setObjectName(QStringLiteral("idCardEmail"));
    texts->addWidget(email_);
    person()->addWidget(textBlock, 1);

    auto *facts = new QHBoxLayout;
    QVBoxLayout *left = nullptr;
    QWidget *leftBlock = block(&left, 2);
    left->addWidget(caption(QStringLiteral("LOCATION")));
    location_ = plainLabel(QString(), Fonts::inter(12.5, QFont::Bold), Qt::white);
    location_->setObjectName(QStringLiteral("idCardLocation"));
    left->addWidget(location_);
    facts->addWidget(leftBlock, 1);
    QVBoxLayout *right = nullptr;
    QWidget *rightBlock = block(&right, 2);
    QLabel *sinceCaption = caption(QStringLiteral("MEMBER SINCE"));
    sinceCaption->setAlignment(Qt::AlignRight);
    right->addWidget(sinceCaption);
    since_ = plainLabel(QString(), Fonts::inter(12.5, QFont::Bold), Qt::white);
    since_->setObjectName(QStringLiteral("idCardSince"));
    since_->setAlignment(Qt::AlignRight);
    right->addWidget(since_);
    // With stretch 0 against the location's 1, this column keeps its natural width and the
    // location gets the spare room.
    facts->addWidget(rightBlock, 0);
    lines()->addLayout(facts);
}

void StudentIdCard::setPerson(const QString &name, const QString &mobile, const QString &email)
{
    name_->setText(name);
    mobile_->setText(displayText(mobile));
    email_->setText(email);
}

void StudentIdCard::setLocation(const QString &location)
{
    location_->setText(displayText(location));
}

void StudentIdCard::setMemberSince(const QString &since)
{
    since_->setText(displayText(since));
}

AddressRow::AddressRow(QWidget *city, QWidget *state, QWidget *pinCode, QWidget *parent)
    : QWidget(parent)
    , city_(city)
    , state_(state)
    , pinCode_(pinCode)
    , grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(10);
    grid_->setVerticalSpacing(10);
    pinCode_->setFixedWidth(100);
    arrange(true);
}

void AddressRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width() >= 420);
}

void AddressRow::arrange(bool wide)
{
    // An unset wide_ differs from both true and false, so the constructor's call gets through;
    // later resizes on the same side of the threshold stop here.
    if (wide_ == wide)
        return;
    wide_ = wide;
    grid_->removeWidget(city_);
    grid_->removeWidget(state_);
    grid_->removeWidget(pinCode_);
    // Stretches belong to the grid, not to the widgets, so they outlast removeWidget(). Without
    // the reset, column 1 would carry its stretch from the wide arrangement into the narrow one.
    for (int column = 0; column < 3; ++column)
        grid_->setColumnStretch(column, 0);
    if (wide) {
        grid_->addWidget(city_, 0, 0);
        grid_->addWidget(state_, 0, 1);
        grid_->addWidget(pinCode_, 0, 2);
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 1);
    } else {
        // At 400 wide the city spans the full 400, and the state gets 400 - 100 - 10 = 290 beside
        // the postal code.
        grid_->addWidget(city_, 0, 0, 1, 2);
        grid_->addWidget(state_, 1, 0);
        grid_->addWidget(pinCode_, 1, 1);
        grid_->setColumnStretch(0, 1);
    }
}

QString monthYear(const QDateTime &instant)
{
    return formatLocalTime(instant, u"MMM yyyy");
}

} // namespace ProfileViews
