#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;

// A value under, over or beside its caption ("Duration", "30 minutes"). A
// screen reader meets it as one piece of text that holds both, "Duration: 30
// minutes", and hears the new value when it changes; the two labels inside
// are not read apart. Fonts, colours and the arrangement come from the place
// of use.
class CaptionedFigure : public QWidget
{
    Q_OBJECT

public:
    enum class Arrangement {
        captionAbove,
        valueAbove,
        // The caption at the left takes the spare room, the value stands at the right.
        captionLeft,
        // No layout: the caller lays the two labels out (with whatever stands
        // between them) in a layout it sets on the figure.
        byCaller,
    };

    struct Text
    {
        // The parent's font and colour where left unset.
        QFont font;
        QColor color;
        // One line cut with an ellipsis when short of room (an ElidedLabel).
        bool elided = false;
        // The label's own alignment; its default when empty.
        Qt::Alignment alignment = {};
    };

    struct Style
    {
        Text caption;
        Text value;
        Arrangement arrangement = Arrangement::captionAbove;
        // Between the two labels; -1 leaves the style's spacing.
        int spacing = 0;
        // Where each label stands in the layout (Qt::AlignHCenter to centre both).
        Qt::Alignment placement = {};
        // The caption drawn in capitals; it is read as given.
        bool upperCaseCaption = false;
    };

    CaptionedFigure(const QString &caption, const QString &value, const Style &look, QWidget *parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);
    QString value() const { return value_; }
    // `spoken` stands for the value where the reader needs more than the label
    // shows (a unit drawn beside it); the shown value otherwise.
    void setValue(const QString &value, const QString &spoken = QString());
    // "Caption: value", as read.
    QString spokenText() const;

    QLabel *captionLabel() const { return captionLabel_; }
    QLabel *valueLabel() const { return valueLabel_; }

    // A control the caller lays inside the figure (a copy button around the
    // value, a pill beside the caption) that a reader must still reach: it
    // stands below the figure's node, in the order kept.
    void keepReachable(QWidget *control);
    QList<QWidget *> reachable() const;

private:
    QString caption_;
    QString value_;
    QString spoken_;
    bool upperCase_;
    QLabel *captionLabel_;
    QLabel *valueLabel_;
    QList<QPointer<QWidget>> reachable_;
};
