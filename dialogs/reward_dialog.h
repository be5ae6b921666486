// The reward dialog, IDD_REWARD, after the last puzzle is solved.
#pragma once

#include <string_view>

void showRewardDialog(std::string_view rewardText);
