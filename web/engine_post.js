  return TelvanaEngine;
}
