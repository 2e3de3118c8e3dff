#include "frontend/IAPCenter.h"

namespace krl {

// The credit store fills these in.
void IAPCenter::Buy_6500_PACK() {}
void IAPCenter::Buy_12500_PACK() {}
void IAPCenter::Buy_27500_PACK() {}

}  // namespace krl
