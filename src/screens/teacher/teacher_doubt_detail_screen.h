#pragma once

#include "models/doubt.h"

#include <QCoroTask>
#include <QWidget>

class BusyButton;
class PageTitleBar;
class QLineEdit;
class QScrollArea;

// One doubt as a conversation, with a composer to answer it. The page shows
// the doubt it was opened with; each reply sent comes back as the whole
// doubt, which the page then shows in place of its own. A reply stored
// without the doubt echoed has the page fetch the doubts to show it.
class TeacherDoubtDetailScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherDoubtDetailScreen(Doubt doubt, QWidget *parent = nullptr);

    const Doubt &doubt() const { return doubt_; }
    bool isSending() const { return sending_; }

private:
    // Draws the title and the conversation from doubt_.
    void showDoubt();
    QWidget *buildConversation();
    QWidget *buildHeaderCard();
    QWidget *buildComposer();
    void showSending();

    QCoro::Task<> send();
    QCoro::Task<> reload();

    Doubt doubt_;
    PageTitleBar *titleBar_;
    QScrollArea *scroll_;
    QLineEdit *replyCtrl_;
    BusyButton *send_;
    bool sending_ = false;
};
