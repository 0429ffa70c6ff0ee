#include <QPrinter>
