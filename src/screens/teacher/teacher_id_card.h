#pragma once

#include "widgets/id_card_frame.h"

class ElidedLabel;
class QLabel;

// The blue faculty ID card beside the settings form, which follows the typing.
class TeacherIdCard : public IdCardFrame
{
    Q_OBJECT

public:
    explicit TeacherIdCard(QWidget *parent = nullptr);

    void setPerson(const QString &name, const QString &mobile, const QString &specialization);
    void setFacts(const QString &experience, const QString &location);

private:
    ElidedLabel *name_;
    QLabel *mobile_;
    ElidedLabel *specialization_;
    QLabel *experience_;
    ElidedLabel *location_;
};
