/*
 * Builds the card's labels once, empty, and fills them later through two setters that split the
 * data between them. The name, mobile and specialization stack beside whatever the frame's
 * person() row holds, while the experience and location pair goes into the frame's lines(). The
 * label pointers are set in the constructor, so both setters can be called in either order and as
 * often as needed.
 */
#include "screens/teacher/teacher_id_card.h"

#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor lightBlue(0xDBEAFE);

} // namespace

TeacherIdCard::TeacherIdCard(QWidget *parent)
    : IdCardFrame(QStringLiteral("KORVEL LMS"), QStringLiteral("Faculty ID"), parent)
{
    setObjectName(QStringLiteral("facultyIdCard"));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    name_ = elidedLabel(QString(), Fonts::outfit(16, QFont::Black), Qt::white);
    name_->setObjectName(QStringLiteral("idCardName"));
    texts->addWidget(name_);
    mobile_ = plainLabel(QString(), Fonts::mono(12.5), lightBlue);
    mobile_->setObjectName(QStringLiteral("idCardMobile"));
    texts->addWidget(mobile_);
    specialization_ = elidedLabel(QString(), Fonts::inter(11.5, QFont::DemiBold), lightBlue);
    specialization_->setObjectName(QStringLiteral("idCardSpecialization"));
    texts->addWidget(specialization_);
    // The stretch of 1 hands the texts the spare width of the person row.
    person()->addLayout(texts, 1);

    auto *facts = new QHBoxLayout;
    facts->setSpacing(16);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(caption(QStringLiteral("EXPERIENCE")));
    experience_ = plainLabel(QString(), Fonts::inter(12.5, QFont::Bold), Qt::white);
    experience_->setObjectName(QStringLiteral("idCardExperience"));
    left->addWidget(experience_);
    // Experience gets no stretch and location gets 1, so the spare width goes to the location,
    // whose label can elide when the text is too long.
    facts->addLayout(left, 0);
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    QLabel *locationCaption = caption(QStringLiteral("LOCATION"));
    locationCaption->setAlignment(Qt::AlignRight);
    right->addWidget(locationCaption);
    location_ = elidedLabel(QString(), Fonts::inter(12.5, QFont::Bold), Qt::white);
    location_->setObjectName(QStringLiteral("idCardLocation"));
    location_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(location_);
    facts->addLayout(right, 1);
    lines()->addLayout(facts);
}

// Replaces all three texts at once, so a caller passes the current value of each, even if just one
// changed. Here the mobile alone goes through displayText.
void TeacherIdCard::setPerson(const QString &name, const QString &mobile, const QString &specialization)
{
    name_->setText(name);
    mobile_->setText(displayText(mobile));
    specialization_->setText(specialization);
}

void TeacherIdCard::setFacts(const QString &experience, const QString &location)
{
    experience_->setText(displayText(experience));
    location_->setText(location);
}
