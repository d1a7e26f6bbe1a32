// The UI: canvases, rect transforms, widgets, layout, the event system and pointer events.
#pragma once

#include "engine/ui/automation.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/collider_pointer.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/world_text.h"
