// Everything the game uses of the UI toolkit.
#pragma once

#include "platform/ui/button.h"
#include "platform/ui/callback_list.h"
#include "platform/ui/label_widget.h"
#include "platform/ui/play_tween_on_click.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/spring_move.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
