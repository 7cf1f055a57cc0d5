// The four small windows every tool talks to the user through.
#pragma once

#include "ui/unit11a.h"
#include "ui/unit11b.h"
#include "ui/unit3c.h"
#include "ui/unit3d.h"
