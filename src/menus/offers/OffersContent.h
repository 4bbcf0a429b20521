#pragma once

namespace halvorn {

class ContentTypes;

/// Adds the cards, the statistics blocks and the two panels that are made of them.
void RegisterOffersContent(ContentTypes& types);

} // namespace halvorn
