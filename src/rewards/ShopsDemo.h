#pragma once
// The demo player's visits to the lucky draw and the toy shop: it draws (asking
// for the draws' video first when none are left), buys the next sprayer and
// puts it in use, then buys a coat and wears it, as a child would.
namespace hc {

void AddShopsDemoErrands();

}  // namespace hc
