c     Splits a few sentences into words: counts them, finds the longest
c     word of each sentence and the number of words that end in a mark.
      program words
      character*40 text(5)
      character*41 line
      character*20 longw
      integer i, j, k, n, nw, maxlen, marks
      data text /'the quick brown fox jumps!',
     &           'don''t panic (it''s only a test)',
     &           'a  b   c',
     &           '   leading and trailing   ',
     &           'wait... what?! no way!'/
      n = 40
      do k = 1, 5
c        one blank after the text, so a scan may always look one ahead
         line = text(k)
         nw = 0
         maxlen = 0
         marks = 0
         longw = ' '
         i = 1
c        a blank goes straight back to the test of the loop
   50    do while (i .le. n)
            if (line(i:i) .eq. ' ') then
               i = i + 1
               goto 50
            end if
c           the word runs from i to j
            j = i
            do while ((j .lt. n) .and. (line(j+1:j+1) .ne. ' '))
               j = j + 1
            end do
            nw = nw + 1
            if (index('!?.', line(j:j)) .gt. 0) marks = marks + 1
            if (j - i + 1 .gt. maxlen) then
               maxlen = j - i + 1
               longw = line(i:j)
            end if
            i = j + 1
         end do
         write (*, '(a, i2, a, a)') ' text', k, ': ', text(k)
         write (*, '(a, i3, a, i3, 3a)') '   words:', nw, '  marked!:', marks,
     &         '  longest: ''', longw(1:max(maxlen, 1)), ''''
      end do
      end
