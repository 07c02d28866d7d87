#pragma once

#include "models/public_pages.h"
#include "widgets/async_view.h"

#include <QWidget>

#include <functional>
#include <optional>

class PageTitleBar;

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

    AsyncView<RoadmapPage> *asyncView() const { return view_; }

private:
    QWidget *buildPage(const RoadmapPage &data);
    QWidget *buildBreadcrumbs(const QStringList &crumbs);
    QWidget *buildHero(const RoadmapPage &data);
    QWidget *buildBranches(const QList<RoadmapBranch> &branches);
    QWidget *buildCourses(const QList<RoadmapCourse> &courses);
    QWidget *buildFailure(const QString &message, const std::function<void()> &retry);
    void openBranch(const RoadmapBranch &branch);
    // The title while the page loads and when the load fails.
    QString waitingTitle() const;

    QString mediumSlug_;
    std::optional<QString> nodeSlug_;
    std::optional<QString> nodeName_;

    PageTitleBar *bar_;
    AsyncView<RoadmapPage> *view_ = nullptr;
};
