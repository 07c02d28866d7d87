#pragma once

#include "models/app_user.h"

#include <QColor>
#include <QWidget>

class QAbstractButton;
class QVariantAnimation;

// The light grey pill with the "Student" and "Teacher" tabs.
class RoleSwitch : public QWidget
{
    Q_OBJECT

public:
    enum class Style {
        // The selected tab raised, sliding over 200 ms.
        raised,
        // The selected tab white with a light border, at once.
        bordered,
    };

    explicit RoleSwitch(Style look, QWidget *parent = nullptr);

    UserRole role() const { return role_; }
    // Shows the role as selected; emits nothing.
    void setRole(UserRole role);
    QAbstractButton *tab(UserRole role) const;

    static QColor roleColor(UserRole role);

Q_SIGNALS:
    // A tab was chosen by the user.
    void chosen(UserRole role);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Tab;

    QRectF thumbRect() const;
    void placeTabs();

    Style look_;
    UserRole role_ = UserRole::student;
    // 0 with the student tab selected, 1 with the teacher tab.
    qreal position_ = 0;
    QVariantAnimation *slide_;
    Tab *student_;
    Tab *teacher_;
};
