// Everything a window class needs from the forms toolkit.
#pragma once

#include "vcl/application.h"
#include "vcl/binding.h"
#include "vcl/control.h"
#include "vcl/controls.h"
#include "vcl/form.h"
#include "vcl/list_view.h"
#include "vcl/menus.h"
#include "vcl/page_control.h"
#include "vcl/picture.h"
#include "vcl/string_grid.h"
#include "vcl/timer.h"
#include "vcl/tree_view.h"
#include "vcl/types.h"
#include "vcl/user_input.h"
