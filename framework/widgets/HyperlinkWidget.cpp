/*
 * Passes the id and listener to the button base; the link's own fields keep their defaults.
 */
#include "framework/widgets/HyperlinkWidget.h"

namespace Kite {

HyperlinkWidget::HyperlinkWidget(int id, ButtonListener* listener) : ButtonWidget(id, listener) {}

} // namespace Kite
