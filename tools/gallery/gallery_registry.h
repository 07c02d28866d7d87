#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// Who is signed in while a screen is rendered.
enum class GalleryAccount { guest, student, teacher };

// What answers the screen's loads while it is rendered.
enum class GalleryReplies {
    // The sample service.
    sample,
    // Nothing ever: every load stays in progress.
    held,
    // The service's error: every load fails, as when it is down for maintenance.
    failed,
    // An empty object: every list empty, every figure zero.
    blank,
    // The sample service's replies with every title and name made very long.
    longTitles,
    // The sample service's replies with each of their lists of records
    // repeated to some hundreds.
    longList,
};

// One screen of the gallery, rendered at every width.
struct GalleryScreen
{
    QString name;
    GalleryAccount account = GalleryAccount::guest;
    // Builds the screen; it becomes the top page of the window's stack.
    std::function<QWidget *()> make;
    // Runs once the screen has loaded, before the picture is taken (open a
    // drawer, choose a tab, scroll, ...); may be empty.
    std::function<void(QWidget *screen)> prepare = {};
    // Pushed above a blank page, as a screen that is always opened from
    // another one stands (its back control shows).
    bool pushed = false;
    GalleryReplies replies = GalleryReplies::sample;
};

// Every screen the gallery renders, in order.
QList<GalleryScreen> galleryScreens();
