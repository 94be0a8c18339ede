// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The seven adapters, one source file each.

#include "engine/adapter.h"

namespace Melvara::Engine {

// The rules engines and computer players take levels 0..2; Master sets
// them up as Expert.
inline int aiLevel(const Settings &s)
{
    return s.level == Level::Master ? 2 : static_cast<int>(s.level);
}

std::unique_ptr<GameAdapter> makeGoAdapter(const Settings &s);
std::unique_ptr<GameAdapter> makeReversiAdapter(const Settings &s);
std::unique_ptr<GameAdapter> makeCheckersAdapter(const Settings &s);
std::unique_ptr<GameAdapter> makeConnectFourAdapter(const Settings &s);
std::unique_ptr<GameAdapter> makeQuoridorAdapter(const Settings &s);
std::unique_ptr<GameAdapter> makeMorrisAdapter(const Settings &s);
std::unique_ptr<GameAdapter> makeDotsAndBoxesAdapter(const Settings &s);

} // namespace Melvara::Engine
