#pragma once

#include <QFont>
#include <QPalette>
#include <QStringList>

class QApplication;
class QStyle;

// The client's one light theme: palette, widget look, text faces and the
// application font. Screens set their own colours and sizes where they draw;
// the theme only decides what a view leaves unset.
class AppTheme
{
public:
    AppTheme() = delete;

    // The type scale: the standard sizes, all in Inter except the four
    // headline and title styles marked below.
    enum class TextStyle {
        displayLarge,
        displayMedium,
        displaySmall,
        headlineLarge,
        headlineMedium, // Plus Jakarta Sans 800
        headlineSmall, // Plus Jakarta Sans 800
        titleLarge, // Plus Jakarta Sans 800
        titleMedium, // Plus Jakarta Sans 800
        titleSmall,
        bodyLarge,
        bodyMedium,
        bodySmall,
        labelLarge,
        labelMedium,
        labelSmall,
    };

    // A new style object on every call; the caller owns it (QApplication::setStyle takes it).
    static QStyle *light();

    // Registers the bundled Inter faces (once), then sets the style, the
    // palettes and the application font on the application. The headline
    // and display faces are registered when first asked for.
    static void apply(QApplication &app);
    // Registers the bundled face of the family that a font of the weight is
    // drawn in, the first time it is asked for, once the theme is applied
    // (before, the family stays as the system has it); Inter comes whole, and
    // a family the system has is left as it is. Fonts' family functions call
    // it, so a headline font takes another weight through them, not through
    // QFont::setWeight.
    static void requireFace(const char *family, int weight);

    static QPalette palette();
    static QFont font(TextStyle style);
    // The colour of a text style (the headline and title styles are dark slate).
    static QColor textColor(TextStyle style);

    // Resource paths of every bundled face, or of one family's.
    static QStringList bundledFontFiles();
    static QStringList bundledFontFiles(const char *family);
    // Adds the faces to the application's font database. A face that cannot
    // be loaded is reported with a warning and a standard face stands in for
    // its family. Returns the files that failed.
    static QStringList registerFonts(const QStringList &files);
};
