#pragma once

#include <QFont>
#include <QPalette>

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
    // and display faces are registered when first asked for (BundledFonts).
    static void apply(QApplication &app);

    static QPalette palette();
    static QFont font(TextStyle style);
    // The colour of a text style (the headline and title styles are dark slate).
    static QColor textColor(TextStyle style);
};
