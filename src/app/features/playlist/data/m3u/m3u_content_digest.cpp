/*
 * Finishes the hand-over first, so the hash has received all text.
 */
#include "features/playlist/data/m3u/m3u_content_digest.h"

QString M3uContentDigest::digest()
{
    m_handOver.finish();
    return m_hash.digest();
}
