#pragma once
// Sits on the menu's icon-ad holder; it has no behaviour of its own.

#include "platform/core/component.h"

class ads_icon_handler : public core::Component {};
