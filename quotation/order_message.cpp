#include "quotation/order_message.h"

#include "quotation/message_box.h"

namespace quotation {

void showOrderMessage() {
    messageBox(runtime::gbk(u8"等下个版本吧"), kOk);
}

}  // namespace quotation
