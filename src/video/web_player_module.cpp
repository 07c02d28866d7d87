// The client's loadable web player: the client opens this module only when a
// video must play in its own process, so the web engine's libraries are not
// loaded at start-up. The client finds the view by this entry's name and
// talks to it through Qt's meta-object system alone.

#include "video/web_player_view.h"

extern "C" Q_DECL_EXPORT QWidget *korvelMakeWebPlayer(QWidget *parent)
{
    return new WebPlayerView(parent);
}
