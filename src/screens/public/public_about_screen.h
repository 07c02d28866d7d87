#pragma once

#include "utils/json.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class PageTitleBar;
class QVBoxLayout;

// The organisation: a fixed introduction and its three pillars, the figures
// and up to four faculty members from the service. It loads once.
class PublicAboutScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PublicAboutScreen(QWidget *parent = nullptr);

private:
    QCoro::Task<> fetchAbout();
    // Shows the state: the spinner, the error or the page.
    void build();
    QWidget *buildContent(const Json::Object &data);
    QWidget *buildPillarTile(const QString &text, const QString &iconName, const QString &title);
    QWidget *buildStatItem(const QString &value, const QString &label);
    QWidget *buildTeacherCard(const Json::Object &teacher);

    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<Json::Object> data_;

    QVBoxLayout *page_;
    QWidget *body_ = nullptr;
};
