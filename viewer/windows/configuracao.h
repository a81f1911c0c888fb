// Settings of the viewer that the publisher may change.
#pragma once

namespace ct {

// The web site named in the tooltip of the upper clickable area, and the
// publisher named in the tooltip of the lower one.
inline constexpr char kEnderecoOrvessa[] = "https://www.orvessa.example/";
inline constexpr char kEnderecoMaralune[] = "https://www.maralune.example/";

// The name shown under "Programação:" on the banner.
inline constexpr char kProgramador[] = "Equipe Maralune";

}  // namespace ct
