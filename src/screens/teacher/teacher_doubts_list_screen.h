#pragma once

#include "models/doubt.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>

// Every doubt a student has asked this teacher, one card each in the order
// the service sends them. A card opens the doubt's conversation; the list
// loads again whenever that conversation closes, so a reply or a new status
// shows at once.
class TeacherDoubtsListScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherDoubtsListScreen(QWidget *parent = nullptr);

    using Doubts = QList<Doubt>;
    AsyncView<Doubts> *asyncView() const { return view_; }

private:
    QWidget *buildContent(const Doubts &doubts);
    QWidget *buildCards(const Doubts &doubts);

    QCoro::Task<> openDoubt(Doubt doubt);

    AsyncView<Doubts> *view_;
};
