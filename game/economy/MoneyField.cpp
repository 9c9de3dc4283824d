/*
 * Writes the save record's money into a label and passes the icon's bounce to shared counter code,
 * together with this counter's own animating flag.
 */
#include "game/economy/MoneyField.h"

#include "game/economy/CounterBounce.h"
#include "game/economy/NumberFormat.h"

void MoneyField::Start() { SetMoney(); }

void MoneyField::SetMoney() {
    if (!saveData || !moneyText) return;
    moneyText->SetText(CounterBounce::CounterText(saveData->Value().Money));
}

void MoneyField::BounceMoney() { CounterBounce::Bounce(animating, imageTransform, sound, soundManager, *this); }

std::string MoneyField::numberFormat(int64_t money) { return NumberFormat::Short(money); }
