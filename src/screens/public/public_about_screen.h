#pragma once

#include "models/public_pages.h"
#include "widgets/async_view.h"

#include <QWidget>

// The organisation: a fixed introduction and its three pillars, the figures
// and up to four faculty members from the service.
class PublicAboutScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PublicAboutScreen(QWidget *parent = nullptr);

    AsyncView<AboutPage> *asyncView() const { return view_; }

private:
    QWidget *buildContent(const AboutPage &data);
    QWidget *buildPillarTile(const QString &text, const QString &iconName, const QString &title);
    QWidget *buildStatItem(const QString &value, const QString &label);
    QWidget *buildTeacherCard(const FacultyMember &teacher);

    AsyncView<AboutPage> *view_;
};
