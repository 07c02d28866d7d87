#pragma once

#include "models/doubt.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class BusyButton;
class PageTitleBar;
class QLineEdit;
class QVBoxLayout;
class TeacherDoubtConversation;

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
    QWidget *buildHeaderCard();
    QWidget *buildComposer();
    void showSending();

    QCoro::Task<> send();
    QCoro::Task<> reload();

    Doubt doubt_;
    PageTitleBar *titleBar_;
    QVBoxLayout *layout_;
    QPointer<TeacherDoubtConversation> conversation_;
    QLineEdit *replyCtrl_;
    BusyButton *send_;
    bool sending_ = false;
};
