# Gives plain.wav the timing of stretch.DurationTier and the pitch of melody.PitchTier.
# The reader's own rises and falls, times `lilt`, are laid over the melody.
form Reshape
    sentence folder
    real lilt 1
    real lowest 120
    real highest 330
endform
random_initializeWithSeedUnsafelyButPredictably (1)
widestRatio = 1.3

sound = Read from file: folder$ + "/plain.wav"
manipulation = To Manipulation: 0.005, lowest, highest
plain = Extract pitch tier
mean = Get mean (points): 0, 0
points = Get number of points
duration = Get end time
melody = Read from file: folder$ + "/melody.PitchTier"
stretch = Read from file: folder$ + "/stretch.DurationTier"
pitch = Create PitchTier: "pitch", 0, duration

for point to points
    selectObject: plain
    time = Get time from index: point
    own = Get value at index: point
    ratio = min (max (own / mean, 1 / widestRatio), widestRatio)
    selectObject: melody
    wanted = Get value at time: time
    selectObject: pitch
    Add point: time, wanted * ratio ^ lilt
endfor

selectObject: manipulation, pitch
Replace pitch tier
selectObject: manipulation, stretch
Replace duration tier
selectObject: manipulation
Get resynthesis (overlap-add)
Scale peak: 0.9
Save as WAV file: folder$ + "/shaped.wav"
