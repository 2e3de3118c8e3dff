// The menu's calls into the career and the career match. Each is reached where the menu's flows
// reach it; what it does comes with that part of the menu, and until then it does nothing.
#include <string>

#include "frontend/MainMenu.h"

namespace krl {

// The career's contracts and offers.
void MainMenu::FetchFightOffers() {}
Routine MainMenu::WaitCN() { co_return; }
void MainMenu::SelectOffer() {}
void MainMenu::CheckContract() {}
void MainMenu::QAccept(std::string tag) {
  if (tag == "Payee")
    QAcceptWeekly();
  else if (tag == "PayEntryFee")
    QAcceptEntryFee();
  else
    QAcceptOffer(tag);
}
void MainMenu::QAcceptOffer(const std::string& tag) { (void)tag; }

// The career match: the condition report, the start, the letters and the rewards.
Routine MainMenu::WaitCAM() { co_return; }
void MainMenu::AfterMatch() {}
void MainMenu::LoanContinue() {}
void MainMenu::LoanContinue1() {}
void MainMenu::StatusReportSync() {}
void MainMenu::StartVS() {}
void MainMenu::PayEntryQuestion() {}
void MainMenu::QYes() {
  if (AtStatusReport)
    QYesRepair();
  else
    QYesMembership();
}
void MainMenu::QYesRepair() {}
void MainMenu::QAcceptEntryFee() {}
void MainMenu::QNo() {}

}  // namespace krl
