// The order button's answer: ordering comes in a later version.
#pragma once

namespace quotation {

// "等下个版本吧" in a task-modal box titled "信息：" with only an OK button and no icon.
void showOrderMessage();

}  // namespace quotation
