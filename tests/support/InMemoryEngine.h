#pragma once

#include "fakes/TrainedStores.h"
#include "util/spam/BayersianSpamAnalyserImpl.h"
#include "util/spam/GrahamEvidenceFinderImpl.h"
#include "util/spam/MessageTokenizerImpl.h"
#include "util/spam/SpamConstants.h"

namespace tests::support {

/// The real engine wired as start-up wires it, over two empty stores kept in
/// memory: tokenizer, stores, evidence finder and analyser.
struct InMemoryEngine : fakes::TrainedStores {
    util::spam::MessageTokenizerImpl tokenizer;
    util::spam::GrahamEvidenceFinderImpl finder{databases, util::spam::ROBINSON_STRENGTH,
                                                util::spam::ROBINSON_ASSUMED_PROBABILITY};
    util::spam::BayersianSpamAnalyserImpl analyser{finder};
};

}  // namespace tests::support
