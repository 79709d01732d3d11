/*
 * Shows one fixed GBK message through the shared message box.
 */
#include "quotation/order_message.h"

#include "controls/message_box.h"

namespace quotation {

void showOrderMessage() {
    controls::messageBox(runtime::gbk(u8"等下个版本吧"));
}

}  // namespace quotation
