#pragma once

#include "utils/json.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class PageTitleBar;
class QVBoxLayout;

// One node of a medium's learning roadmap: where it lies, what it is, the
// branches below it and the courses attached to it. Without a node slug it
// shows the medium's root.
class PublicRoadmapScreen : public QWidget
{
    Q_OBJECT

public:
    // `nodeName` titles the page while it loads and when the load fails.
    explicit PublicRoadmapScreen(QString mediumSlug, std::optional<QString> nodeSlug = std::nullopt,
                                 std::optional<QString> nodeName = std::nullopt, QWidget *parent = nullptr);

    const QString &mediumSlug() const { return mediumSlug_; }
    const std::optional<QString> &nodeSlug() const { return nodeSlug_; }
    const std::optional<QString> &nodeName() const { return nodeName_; }

private:
    QCoro::Task<> load();
    // Shows the state: the spinner, the page or the failure with "Retry".
    void build();
    QString loadedTitle(const Json::Object &data) const;
    QWidget *buildPage(const Json::Object &data);
    QWidget *buildBreadcrumbs(const QList<const Json::Object *> &crumbs);
    QWidget *buildHero(const Json::Object &data, const QString &title);
    QWidget *buildBranches(const QList<const Json::Object *> &branches);
    QWidget *buildCourses(const QList<const Json::Object *> &courses);
    QWidget *buildFailure();
    void openBranch(const Json::Object &branch);

    QString mediumSlug_;
    std::optional<QString> nodeSlug_;
    std::optional<QString> nodeName_;

    bool loading_ = true;
    std::optional<Json::Object> data_;
    std::optional<QString> error_;
    // Only the newest load may change the page.
    quint64 generation_ = 0;

    QVBoxLayout *page_;
    PageTitleBar *bar_;
    QWidget *body_ = nullptr;
};
