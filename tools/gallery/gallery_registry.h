#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// Who is signed in while a screen is rendered.
enum class GalleryAccount { guest, student, teacher };

// One screen of the gallery, rendered at every width.
struct GalleryScreen
{
    QString name;
    GalleryAccount account = GalleryAccount::guest;
    // Builds the screen; it becomes the top page of the window's stack.
    std::function<QWidget *()> make;
    // Runs once the screen has loaded, before the picture is taken (open a
    // drawer, choose a tab, ...); may be empty.
    std::function<void(QWidget *screen)> prepare = {};
    // Pushed above a blank page, as a screen that is always opened from
    // another one stands (its back control shows).
    bool pushed = false;
};

// Every screen the gallery renders, in order.
QList<GalleryScreen> galleryScreens();
