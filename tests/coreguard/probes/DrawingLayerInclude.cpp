#include "framework/TextBox.h"
