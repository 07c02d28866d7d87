#pragma once

#include "utils/json.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class PageTitleBar;
class QMenu;
class QPushButton;
class QVBoxLayout;

// The public site's landing page for one medium of instruction: the hero
// with the site's figures, quick links, roadmaps, featured courses, faculty,
// testimonials, the first questions and the helpdesk banner. Every link
// pushes another page on top of the frame.
class PublicHomeScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PublicHomeScreen(QWidget *parent = nullptr);

    const std::optional<QString> &selectedMedium() const { return medium_; }

private:
    // `medium` becomes the selected medium when given.
    QCoro::Task<> fetchHomeData(std::optional<QString> medium = std::nullopt);
    // Shows the state: the medium menu, then the spinner, the failure or the content.
    void build();
    void updateMediumMenu();
    void openMediumMenu();
    QWidget *buildBrand();
    QWidget *buildFailure();
    void push(QWidget *page);

    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<Json::Object> home_;
    std::optional<QString> medium_;
    // Only the newest load may change the page.
    quint64 generation_ = 0;

    QVBoxLayout *page_;
    PageTitleBar *bar_;
    QPushButton *mediumButton_ = nullptr;
    QMenu *mediumMenu_ = nullptr;
    QWidget *body_ = nullptr;
};
