#pragma once

#include <QFont>
#include <QIcon>
#include <QWidget>

namespace CurriculumViews {

// The small green "Free Preview" pill with its play arrow.
class FreePill : public QWidget
{
public:
    FreePill();

    static QString label() { return QStringLiteral("Free Preview"); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont font_;
    QIcon icon_;
};

} // namespace CurriculumViews
