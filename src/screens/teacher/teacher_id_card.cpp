#include "screens/teacher/teacher_id_card.h"

#include "screens/student/payments_views.h"
#include "screens/student/student_page_views.h"
#include "theme/fonts.h"
#include "widgets/avatar_box.h"
#include "widgets/elided_label.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace Views = StudentPageViews;

namespace {

const QColor paleBlue(0xBFDBFE);
const QColor lightBlue(0xDBEAFE);
const QColor accent(0x1754F7);

QFont caption()
{
    return Fonts::spaced(Fonts::inter(9.5, QFont::ExtraBold), 0.8);
}

} // namespace

TeacherIdCard::TeacherIdCard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("facultyIdCard"));
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(faded(accent, 0.3));
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 8);
    setGraphicsEffect(shadow);

    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(22, 20, 22, 20);
    lines->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->addWidget(Views::text(QStringLiteral("KORVEL LMS"), Fonts::spaced(Fonts::inter(10, QFont::Black), 1.0), paleBlue));
    top->addStretch(1);
    auto *pill = new Panel(PanelLook{faded(Qt::white, 0.18), faded(Qt::white, 0.3), 10}, QMargins(10, 3, 10, 3));
    pill->column()->addWidget(Views::text(QStringLiteral("Faculty ID"), Fonts::inter(10.5, QFont::Bold), Qt::white));
    top->addWidget(pill);
    lines->addLayout(top);
    lines->addSpacing(18);

    auto *person = new QHBoxLayout;
    person->setSpacing(14);
    avatar_ = new AvatarBox(54, 16, faded(Qt::white, 0.18), Qt::white, 22);
    avatar_->setObjectName(QStringLiteral("idCardAvatar"));
    person->addWidget(avatar_, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    name_ = Views::elided(QString(), Fonts::outfit(16, QFont::Black), Qt::white);
    name_->setObjectName(QStringLiteral("idCardName"));
    texts->addWidget(name_);
    mobile_ = Views::text(QString(), PaymentsViews::mono(12.5), lightBlue);
    mobile_->setObjectName(QStringLiteral("idCardMobile"));
    texts->addWidget(mobile_);
    specialization_ = Views::elided(QString(), Fonts::inter(11.5, QFont::DemiBold), lightBlue);
    specialization_->setObjectName(QStringLiteral("idCardSpecialization"));
    texts->addWidget(specialization_);
    person->addLayout(texts, 1);
    lines->addLayout(person);
    lines->addSpacing(18);

    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 40);"));
    lines->addWidget(rule);
    lines->addSpacing(14);

    auto *facts = new QHBoxLayout;
    facts->setSpacing(16);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(Views::text(QStringLiteral("EXPERIENCE"), caption(), paleBlue));
    experience_ = Views::text(QString(), Fonts::inter(12.5, QFont::Bold), Qt::white);
    experience_->setObjectName(QStringLiteral("idCardExperience"));
    left->addWidget(experience_);
    facts->addLayout(left, 0);
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    QLabel *locationCaption = Views::text(QStringLiteral("LOCATION"), caption(), paleBlue);
    locationCaption->setAlignment(Qt::AlignRight);
    right->addWidget(locationCaption);
    location_ = Views::elided(QString(), Fonts::inter(12.5, QFont::Bold), Qt::white);
    location_->setObjectName(QStringLiteral("idCardLocation"));
    location_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(location_);
    facts->addLayout(right, 1);
    lines->addLayout(facts);
}

void TeacherIdCard::setPerson(const QString &name, const QString &mobile, const QString &specialization)
{
    name_->setText(name);
    mobile_->setText(mobile);
    specialization_->setText(specialization);
}

void TeacherIdCard::setFacts(const QString &experience, const QString &location)
{
    experience_->setText(experience);
    location_->setText(location);
}

void TeacherIdCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, width(), height());
    fill.setColorAt(0, accent);
    fill.setColorAt(1, QColor(0x1E3A8A));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 24, 24);
}
